// What the display tree draws onto. The renderer implements it for a window or an offscreen
// surface; tests implement it to see what would be drawn.
//
// Every call takes shapes in the caller's local coordinates and the map from those to content
// coordinates; the canvas maps content coordinates to its output. Colours carry the final
// opacity (the object's alpha times its ancestors').
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/display/bitmap.h"
#include "platform/display/display_object.h"
#include "platform/display/geometry.h"

namespace platform {

// A rectangle of pixels inside a bitmap.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A mask: where its image is opaque (and light), what is drawn under it shows; elsewhere, and
// everywhere outside the image, it is hidden.
struct MaskLayer {
  std::shared_ptr<const Bitmap> image;
  Affine imageToContent;  // from the mask image's pixel coordinates to content coordinates
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Output pixels per content unit (the larger of the two axes); text is rendered at this
  // resolution so that it stays sharp in a large window.
  virtual double pixelsPerUnit() const = 0;

  // Draws `source` of a bitmap stretched over the local box `box` (which may be mirrored).
  virtual void drawBitmap(const std::shared_ptr<const Bitmap>& bitmap, const PixelRect& source,
                          const Bounds& box, const Affine& toContent, double alpha,
                          BlendMode blend) = 0;
  // Fills triangles, three points each, in local coordinates.
  virtual void fillTriangles(std::span<const Point> points, const Affine& toContent, Color color,
                             BlendMode blend) = 0;
  // Fills triangles whose corners carry a coverage (0 to 1) that scales the colour's opacity
  // and is blended across each triangle; shapes use it for soft edges.
  virtual void fillShaded(std::span<const Point> points, std::span<const float> coverage,
                          const Affine& toContent, Color color, BlendMode blend) = 0;
  // Fills a local box; the renderer copies axis-aligned boxes without building triangles.
  virtual void fillBox(const Bounds& box, const Affine& toContent, Color color, BlendMode blend) {
    const Point p[6] = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax},
                        {box.xMin, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    fillTriangles(p, toContent, color, blend);
  }
  // Draws what `content` draws onto the canvas it is given, clipped by the mask. The canvas
  // may run `content` more than once, onto other canvases (to learn what it draws).
  using Content = std::function<void(Canvas&)>;
  virtual void drawMasked(const MaskLayer& mask, const Content& content) = 0;
};

}  // namespace platform
