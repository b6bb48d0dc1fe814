// The listing canvas: what a frame would draw, without drawing it. Each draw at the top of the
// tree becomes one item of the frame's list (damage.h): a hash of all that decides its pixels
// and the output pixels it may touch. A masked group is one item, its content hashed relative to
// where it lands, so that moving it changes the item but not what is kept of its content.
//
// The renderer lists a frame here first, asks the damage where it differs from the frame before,
// and then draws only there. The geometry both need (where a draw lands, what a clip leaves
// alone) is here too, so that the two always agree.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/render/damage.h"

namespace platform {

// The output pixels that drawing these points through `m` may touch (linear filtering and soft
// edges reach a little beyond the shape), within `within`.
PixelBox pixelReach(std::span<const Point> points, const Affine& m, const PixelBox& within);
// The corners of a bitmap's box with the texture's one-pixel border around it (a turned picture
// draws its border too).
std::array<Point, 4> borderedCorners(const Bounds& box, const PixelRect& source);
// Whether a clip leaves the pixels of a picture placed at these corners (top left, top right,
// bottom left) as they are: a straight copy, not turned or flipped.
bool clipsExactly(const Point corners[3]);
// Where a masked group lands on a target of that size: the part under the mask picture.
std::optional<PixelBox> maskArea(const Affine& maskToPixels, const Bitmap& image, SDL_Point target);
// The key of what a masked group draws, relative to its area: equal keys draw equal pixels.
std::uint64_t maskedContentKey(const MaskLayer& mask, const Affine& toPixels, const PixelBox& area,
                               double pixelsPerUnit, const Canvas::Content& content);

class DrawList final : public Canvas {
 public:
  // Lists onto an output whose content maps to pixels by `toPixels`, clipped to `output`.
  DrawList(const Affine& toPixels, const PixelBox& output, double pixelsPerUnit);
  // Starts listing a new frame so, keeping the storage of the lists.
  void restart(const Affine& toPixels, const PixelBox& output, double pixelsPerUnit);

  // The frame's draws, in drawing order.
  std::vector<DrawItem>& items() { return items_; }
  // The textures the frame draws (bitmap id × 2, + 1 when premultiplied) and the keys of its
  // masked groups: the renderer keeps both alive though an unchanged part draws nothing.
  const std::vector<std::uint64_t>& textureKeys() const { return textureKeys_; }
  const std::vector<std::uint64_t>& maskKeys() const { return maskKeys_; }

  // Canvas
  double pixelsPerUnit() const override { return pixelsPerUnit_; }
  void drawBitmap(const std::shared_ptr<const Bitmap>& bitmap, const PixelRect& source,
                  const Bounds& box, const Affine& toContent, double alpha,
                  BlendMode blend) override;
  void fillTriangles(std::span<const Point> points, const Affine& toContent, Color color,
                     BlendMode blend) override;
  void fillShaded(std::span<const Point> points, std::span<const float> coverage,
                  const Affine& toContent, Color color, BlendMode blend) override;
  void drawMasked(const MaskLayer& mask, const Content& content) override;

  // The hash of everything drawn so far (a canvas made by `hashing`).
  std::uint64_t hash() const { return hash_; }
  // A canvas that folds every draw into one hash and lists nothing.
  static DrawList hashing(const Affine& toPixels, double pixelsPerUnit);

 private:
  friend std::uint64_t maskedContentKey(const MaskLayer&, const Affine&, const PixelBox&, double,
                                        const Canvas::Content&);
  // A draw at the top level starts an item of its own; inside a masked group it folds into the
  // group's hash.
  void startItem();
  void finishItem(const PixelBox& box, bool keepWhole = false);
  void fold(const void* data, std::size_t size);
  void fold(const Affine& m);

  Affine toPixels_;
  PixelBox output_;
  double pixelsPerUnit_;
  bool listing_ = true;
  std::uint64_t hash_ = 0;
  std::vector<DrawItem> items_;
  std::vector<std::uint64_t> textureKeys_;
  std::vector<std::uint64_t> maskKeys_;
};

}  // namespace platform
