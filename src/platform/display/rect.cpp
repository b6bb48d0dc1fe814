#include "platform/display/rect.h"

#include "platform/display/canvas.h"
#include "platform/display/shape_geometry.h"

namespace platform {

namespace {
Color faded(Color c, double opacity) {
  c.a *= opacity;
  return c;
}

Bounds grown(const Bounds& box, double by) {
  return {box.xMin - by, box.yMin - by, box.xMax + by, box.yMax + by, true};
}

// The scale of a map along its larger axis, to size corner steps in pixels.
double largestScale(const Affine& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}
}  // namespace

void Rect::draw(Canvas& canvas, const Affine& toContent, double opacity) const {
  drawRounded(canvas, toContent, opacity, 0);
}

void RoundedRect::draw(Canvas& canvas, const Affine& toContent, double opacity) const {
  drawRounded(canvas, toContent, opacity, cornerRadius);
}

void Rect::drawRounded(Canvas& canvas, const Affine& toContent, double opacity,
                       double radius) const {
  if (width <= 0 || height <= 0) return;
  const Bounds box = localBounds();
  radius = std::clamp(radius, 0.0, std::min(width, height) / 2);
  const int steps =
      shape::cornerSegments(radius * largestScale(toContent) * canvas.pixelsPerUnit());
  if (fill.a > 0) {
    if (radius <= 0) {
      canvas.fillBox(box, toContent, faded(fill, opacity), blendMode);
    } else {
      canvas.fillTriangles(shape::fillConvex(shape::roundedOutline(box, radius, steps)), toContent,
                           faded(fill, opacity), blendMode);
    }
  }
  if (strokeWidth > 0 && strokeColor.a > 0) {
    const double half = strokeWidth / 2;
    // Square corners stay square outside; round ones grow by the half width.
    const auto outer =
        shape::roundedOutline(grown(box, half), radius > 0 ? radius + half : 0, steps);
    const auto inner =
        shape::roundedOutline(grown(box, -std::min(half, std::min(width, height) / 2)),
                              std::max(radius - half, 0.0), steps);
    canvas.fillTriangles(shape::band(outer, inner), toContent, faded(strokeColor, opacity),
                         blendMode);
  }
}

}  // namespace platform
