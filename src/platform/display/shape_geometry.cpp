#include "platform/display/shape_geometry.h"

namespace platform::shape {

std::vector<Point> roundedOutline(const Bounds& box, double radius, int segments) {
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
      const double t = (c.startDegrees + 90.0 * i / std::max(segments, 1)) * M_PI / 180.0;
      out.push_back({c.cx + radius * std::cos(t), c.cy + radius * std::sin(t)});
    }
  }
  return out;
}

std::vector<Point> fillConvex(const std::vector<Point>& outline) {
  std::vector<Point> out;
  for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
    out.insert(out.end(), {outline[0], outline[i], outline[i + 1]});
  }
  return out;
}

std::vector<Point> band(const std::vector<Point>& outer, const std::vector<Point>& inner) {
  std::vector<Point> out;
  const std::size_t n = std::min(outer.size(), inner.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    out.insert(out.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
  }
  return out;
}

void segment(Point a, Point b, double width, std::vector<Point>& out) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (length == 0 || width <= 0) return;
  const double ux = dx / length * width / 2, uy = dy / length * width / 2;  // along, half width
  const Point p0{a.x - ux + uy, a.y - uy - ux}, p1{b.x + ux + uy, b.y + uy - ux};
  const Point p2{b.x + ux - uy, b.y + uy + ux}, p3{a.x - ux - uy, a.y - uy + ux};
  out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
}

int cornerSegments(double pixels) {
  return std::clamp(static_cast<int>(std::sqrt(std::max(pixels, 0.0)) * 2), 2, 24);
}

}  // namespace platform::shape
