/*
 * Builds triangle lists with a coverage value at each vertex, so that edges blend out across a
 * feather width. Boxes go through offsetOutline, which grows or shrinks the box and has
 * roundedOutline trace it; the results are filled as a fan or joined in pairs by addBand. Joining
 * goes by point index, so the outlines of one mesh need the same segment count. Polylines bypass
 * the outlines and write three strips for each segment.
 */
#include "platform/display/shape_geometry.h"

namespace platform::shape {

std::vector<Point> roundedOutline(const Bounds& box, double radius, int segments) {
  // Beyond half the shorter side, neighbouring arcs would cross. The box must not be inverted, as
  // the upper limit would then fall below 0.
  radius = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
  const struct {
    double cx, cy, startDegrees;
  } corners[] = {
      {box.xMin + radius, box.yMin + radius, 180},  // top left, y grows downwards
      {box.xMax - radius, box.yMin + radius, 270},
      {box.xMax - radius, box.yMax - radius, 0},
      {box.xMin + radius, box.yMax - radius, 90},
  };
  std::vector<Point> out;
  for (const auto& c : corners) {
    for (int i = 0; i <= segments; ++i) {
      // The first corner turns from 180 to 270 degrees, that is from (xMin, yMin + radius) to
      // (xMin + radius, yMin). The divisor is at least 1, so 0 segments do not divide by zero.
      const double t = (c.startDegrees + 90.0 * i / std::max(segments, 1)) * M_PI / 180.0;
      out.push_back({c.cx + radius * std::cos(t), c.cy + radius * std::sin(t)});
    }
  }
  return out;
}

// A fan from the first point: n points give n - 2 triangles, and fewer than three give none.
std::vector<Point> fillConvex(const std::vector<Point>& outline) {
  std::vector<Point> out;
  for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
    out.insert(out.end(), {outline[0], outline[i], outline[i + 1]});
  }
  return out;
}

// Twice the square root of the radius, within limits: 25 pixels give 10 steps, and from 144 pixels
// on it stays at 24.
int cornerSegments(double pixels) {
  return std::clamp(static_cast<int>(std::sqrt(std::max(pixels, 0.0)) * 2), 2, 24);
}

namespace {
Bounds grown(const Bounds& box, double by) {
  return {box.xMin - by, box.yMin - by, box.xMax + by, box.yMax + by, true};
}

// The outline of the box grown by `by` (shrunk when negative), its corners rounded alike.
std::vector<Point> offsetOutline(const Bounds& box, double radius, double by, int segments) {
  // Shrinking stops when the shorter side reaches 0, so the box cannot turn inside out: a 100 x 40
  // box asked to shrink by 25 shrinks by 20.
  const double most = std::min(box.width(), box.height()) / 2;
  by = std::max(by, -most);
  // Changing the radius with the box keeps the arcs concentric. A radius of 0 stays 0, so square
  // corners remain square when grown.
  return roundedOutline(grown(box, by), radius > 0 ? std::max(radius + by, 0.0) : 0, segments);
}
}  // namespace

void Mesh::add(const std::vector<Point>& triangles, float c) {
  points.insert(points.end(), triangles.begin(), triangles.end());
  coverage.insert(coverage.end(), triangles.size(), c);
}

void Mesh::addBand(const std::vector<Point>& outer, float outerCoverage,
                   const std::vector<Point>& inner, float innerCoverage) {
  const std::size_t n = std::min(outer.size(), inner.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Wraps round, so the last point is joined to the first and the band closes.
    const std::size_t j = (i + 1) % n;
    points.insert(points.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
    coverage.insert(coverage.end(), {outerCoverage, outerCoverage, innerCoverage, outerCoverage,
                                     innerCoverage, innerCoverage});
  }
}

Mesh softBox(const Bounds& box, double radius, int segments, double feather) {
  Mesh mesh;
  const auto inner = offsetOutline(box, radius, -feather / 2, segments);
  mesh.add(fillConvex(inner), 1);
  mesh.addBand(offsetOutline(box, radius, feather / 2, segments), 0, inner, 1);
  return mesh;
}

Mesh softOutline(const Bounds& box, double radius, double width, int segments, double feather) {
  Mesh mesh;
  const double half = width / 2;
  // A band thinner than the feather fades in and out without reaching full cover.
  const double soft = std::min(feather, width);
  // With feather 1, a width of 4 peaks at 1 and a width of 0.5 at 0.5. In the second case both
  // edges below fall on the box edge and the middle band has no area.
  const auto peak = static_cast<float>(std::min(1.0, width / feather));
  const auto outerEdge = offsetOutline(box, radius, half - soft / 2, segments);
  const auto innerEdge = offsetOutline(box, radius, -half + soft / 2, segments);
  mesh.addBand(offsetOutline(box, radius, half + soft / 2, segments), 0, outerEdge, peak);
  mesh.addBand(outerEdge, peak, innerEdge, peak);
  mesh.addBand(innerEdge, peak, offsetOutline(box, radius, -half - soft / 2, segments), 0);
  return mesh;
}

Mesh softPolyline(const std::vector<Point>& points, double width, double feather) {
  Mesh mesh;
  const double soft = std::min(feather, width);
  const auto peak = static_cast<float>(std::min(1.0, width / feather));
  const double core = (width - soft) / 2, edge = (width + soft) / 2;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Point a = points[i], b = points[i + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A repeated point gives no direction, and the division below would be by zero.
    if (length == 0) continue;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    const Point start{a.x - ux * width / 2, a.y - uy * width / 2};  // square ends
    const Point end{b.x + ux * width / 2, b.y + uy * width / 2};
    auto side = [&](double by) {  // the segment's edge `by` to its left (negative: right)
      return std::vector<Point>{{start.x - uy * by, start.y + ux * by},
                                {end.x - uy * by, end.y + ux * by}};
    };
    auto strip = [&](const std::vector<Point>& from, float c0, const std::vector<Point>& to,
                     float c1) {
      mesh.points.insert(mesh.points.end(), {from[0], from[1], to[1], from[0], to[1], to[0]});
      mesh.coverage.insert(mesh.coverage.end(), {c0, c0, c1, c0, c1, c1});
    };
    strip(side(edge), 0, side(core), peak);
    strip(side(core), peak, side(-core), peak);
    strip(side(-core), peak, side(-edge), 0);
  }
  return mesh;
}

}  // namespace platform::shape
