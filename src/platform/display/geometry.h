// Plain geometry values of the display tree: points, sizes, bounds, colours and 2D affine maps.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(Point, Point) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(Size, Size) = default;
};

// An axis-aligned box; empty() when nothing was added to it.
struct Bounds {
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;
  bool valid = false;

  double width() const { return valid ? xMax - xMin : 0; }
  double height() const { return valid ? yMax - yMin : 0; }
  bool empty() const { return !valid; }
  bool contains(Point p) const {
    return valid && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
  void add(Point p) {
    if (!valid) {
      xMin = xMax = p.x;
      yMin = yMax = p.y;
      valid = true;
      return;
    }
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  void add(const Bounds& other) {
    if (!other.valid) return;
    add(Point{other.xMin, other.yMin});
    add(Point{other.xMax, other.yMax});
  }
};

// Components from 0 to 1.
struct Color {
  double r = 1;
  double g = 1;
  double b = 1;
  double a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Degrees, clockwise on screen (y grows downwards).
  static Affine rotate(double degrees) {
    const double r = degrees * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // How much the map stretches along its more stretched axis.
  double largestScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

  // this ∘ other: applies other first.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  // Nothing for a map that flattens the plane (a scale of 0).
  std::optional<Affine> inverse() const {
    const double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return std::nullopt;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace platform
