/*
 * Draws plain and rounded boxes through one routine, a plain one having radius 0. The fill goes
 * first and the outline over it, each skipped when its colour is fully transparent. Scale and
 * pixel density together set how soft the edges are and how finely corners are divided.
 */
#include "platform/display/rect.h"

#include "platform/display/canvas.h"
#include "platform/display/shape_geometry.h"

namespace platform {

namespace {
Color faded(Color c, double opacity) {
  c.a *= opacity;
  return c;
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
  // A 100 by 40 box asked for radius 30 gets 20, so that opposite corners do not overlap.
  radius = std::clamp(radius, 0.0, std::min(width, height) / 2);
  const double pixels = toContent.largestScale() * canvas.pixelsPerUnit();  // per local unit
  if (pixels <= 0) return;
  const double feather = 1 / pixels;
  const int steps = shape::cornerSegments(radius * pixels);
  if (fill.a > 0) {
    // b and c are 0 when the map neither turns nor skews; the tolerance absorbs rounding from sine
    // and cosine.
    const bool straight = std::abs(toContent.b) < 1e-9 && std::abs(toContent.c) < 1e-9;
    if (radius <= 0 && straight) {
      canvas.fillBox(box, toContent, faded(fill, opacity), blendMode);  // edges on pixels
    } else {
      const shape::Mesh mesh = shape::softBox(box, radius, steps, feather);
      canvas.fillShaded(mesh.points, mesh.coverage, toContent, faded(fill, opacity), blendMode);
    }
  }
  if (strokeWidth > 0 && strokeColor.a > 0) {
    const shape::Mesh mesh = shape::softOutline(box, radius, strokeWidth, steps, feather);
    canvas.fillShaded(mesh.points, mesh.coverage, toContent, faded(strokeColor, opacity),
                      blendMode);
  }
}

}  // namespace platform
