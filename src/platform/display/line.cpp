/*
 * Stores a polyline relative to its first point and draws it as a mesh whose soft edge is one
 * output pixel wide at the current scale.
 */
#include "platform/display/line.h"

#include "platform/display/canvas.h"
#include "platform/display/shape_geometry.h"

namespace platform {

// From (10, 20) to (40, 60) gives position (10, 20) and points (0, 0) and (30, 40).
Line::Line(Point from, Point to) {
  x = from.x;
  y = from.y;
  points = {{0, 0}, {to.x - from.x, to.y - from.y}};
}

void Line::append(Point to) {
  points.push_back({to.x - x, to.y - y});
}

// Covers the points without the stroke's width, so a horizontal line has height 0.
Bounds Line::localBounds() const {
  Bounds box;
  for (const Point& p : points) box.add(p);
  return box;
}

Size Line::contentSize() const {
  const Bounds box = localBounds();
  return {box.width(), box.height()};
}

void Line::draw(Canvas& canvas, const Affine& toContent, double opacity) const {
  if (points.size() < 2 || strokeWidth <= 0) return;
  const double pixels = toContent.largestScale() * canvas.pixelsPerUnit();
  if (pixels <= 0) return;
  const shape::Mesh mesh = shape::softPolyline(points, strokeWidth, 1 / pixels);
  Color c = color;
  c.a *= opacity;
  canvas.fillShaded(mesh.points, mesh.coverage, toContent, c, blendMode);
}

}  // namespace platform
