// A polyline of constant width with square ends. The first point is the object's position, so
// moving the line moves every point; its anchor is ignored.
#pragma once

#include <vector>

#include "platform/display/display_object.h"

namespace platform {

class Line : public DisplayObject {
 public:
  // A line from `from` to `to`, both in the parent's coordinates.
  Line(Point from, Point to);

  std::string_view typeName() const override { return "line"; }
  Size contentSize() const override;
  Bounds localBounds() const override;
  void draw(Canvas& canvas, const Affine& toContent, double alpha) const override;

  // Continues the line to a point in the parent's coordinates.
  void append(Point to);

  std::vector<Point> points;  // local coordinates; the first is (0, 0)
  Color color{1, 1, 1, 1};
  double strokeWidth = 1;
};

}  // namespace platform
