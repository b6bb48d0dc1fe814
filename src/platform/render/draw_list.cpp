/*
 * Runs a frame's draw calls through the Canvas interface and turns each into a hash and a pixel
 * box instead of pixels. The same methods serve two modes: a listing canvas starts a hash per
 * top-level draw and stores an item, while a hashing canvas folds draw after draw into one running
 * hash. Each draw calls startItem, folds its inputs, then calls finishItem. A masked group on a
 * listing canvas runs its content through a temporary hashing canvas and stores the result as a
 * single item.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {
constexpr std::uint64_t kHashStart = 0xCBF29CE484222325ull;  // FNV-1a

// Rounds to the nearest byte, so a small enough opacity counts as none: 0.001 gives 0 and its draw
// is skipped, while 0.002 gives 1.
std::uint8_t alphaByte(double unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}
}  // namespace

PixelBox pixelReach(std::span<const Point> points, const Affine& m, const PixelBox& within) {
  Bounds bounds;
  for (const Point& p : points) bounds.add(m.apply(p));
  if (!bounds.valid) return {};
  constexpr double kMargin = 2;
  constexpr double kFar = 1e7;  // keeps wild coordinates inside an int
  auto low = [&](double v) {
    // Clamping comes before the cast because converting a double too large for an int is
    // undefined. Rounding goes outward: x from 10.3 to 20.6 becomes 8 to 23 with the margin.
    return static_cast<int>(std::floor(std::clamp(v - kMargin, -kFar, kFar)));
  };
  auto high = [&](double v) {
    return static_cast<int>(std::ceil(std::clamp(v + kMargin, -kFar, kFar)));
  };
  const PixelBox box{low(bounds.xMin), low(bounds.yMin), high(bounds.xMax), high(bounds.yMax)};
  return box.intersection(within);
}

std::array<Point, 4> borderedCorners(const Bounds& box, const PixelRect& source) {
  // The size of one source pixel in the box's units: a box 100 wide showing 50 source pixels grows
  // by 2 on each side. The source must not be zero-sized; drawBitmap returns early for those.
  const double bx = box.width() / source.width, by = box.height() / source.height;
  return {Point{box.xMin - bx, box.yMin - by}, Point{box.xMax + bx, box.yMin - by},
          Point{box.xMin - bx, box.yMax + by}, Point{box.xMax + bx, box.yMax + by}};
}

bool clipsExactly(const Point corners[3]) {
  const Point p0 = corners[0], p1 = corners[1], p3 = corners[2];
  // A turn shows as a change of y along the top edge or of x down the left one; the tolerance
  // absorbs rounding in the transform. The last two tests refuse mirrored pictures.
  return std::abs(p1.y - p0.y) < 1e-6 && std::abs(p3.x - p0.x) < 1e-6 && p1.x >= p0.x &&
         p3.y >= p0.y;
}

std::optional<PixelBox> maskArea(const Affine& maskToPixels, const Bitmap& image,
                                 SDL_Point target) {
  Bounds area;
  const double mw = image.width(), mh = image.height();
  for (Point corner : {Point{0, 0}, Point{mw, 0}, Point{0, mh}, Point{mw, mh}}) {
    area.add(maskToPixels.apply(corner));
  }
  // Rounds outward so that partly covered edge pixels count, then cuts to the target: a mask from
  // 10.4 to 20.2 takes pixels 10 to 21, the end excluded.
  const int x0 = std::max(0, static_cast<int>(std::floor(area.xMin)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.yMin)));
  const int x1 = std::min(target.x, static_cast<int>(std::ceil(area.xMax)));
  const int y1 = std::min(target.y, static_cast<int>(std::ceil(area.yMax)));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return PixelBox{x0, y0, x1, y1};
}

std::uint64_t maskedContentKey(const MaskLayer& mask, const Affine& toPixels, const PixelBox& area,
                               double pixelsPerUnit, const Canvas::Content& content) {
  // Subtracting the area's corner takes the position out of the key: a group moved right by 5
  // whole pixels has x0 and the translation both 5 larger, so the key stays equal. A move by part
  // of a pixel changes it.
  const Affine toArea = Affine::translate(-area.x0, -area.y0) * toPixels;
  DrawList key = DrawList::hashing(toArea, pixelsPerUnit);
  const std::uint64_t maskId[2] = {mask.image->id(), mask.image->version()};
  key.fold(maskId, sizeof maskId);
  key.fold(toArea * mask.imageToContent);
  // The output's edge can cut the area, so the same content at the same offset may still fill a
  // different size.
  const int size[2] = {area.width(), area.height()};
  key.fold(size, sizeof size);
  content(key);
  return key.hash();
}

DrawList::DrawList(const Affine& toPixels, const PixelBox& output, double pixelsPerUnit)
    : toPixels_(toPixels), output_(output), pixelsPerUnit_(pixelsPerUnit) {}

// hash_ needs no reset here, since each top-level draw sets its own starting value.
void DrawList::restart(const Affine& toPixels, const PixelBox& output, double pixelsPerUnit) {
  toPixels_ = toPixels;
  output_ = output;
  pixelsPerUnit_ = pixelsPerUnit;
  items_.clear();
  textureKeys_.clear();
  maskKeys_.clear();
}

DrawList DrawList::hashing(const Affine& toPixels, double pixelsPerUnit) {
  DrawList list(toPixels, {}, pixelsPerUnit);
  // With listing_ off, finishItem stores nothing, so the empty output box does not matter; the
  // hash is started once here and then runs on.
  list.listing_ = false;
  list.hash_ = kHashStart;
  return list;
}

void DrawList::startItem() {
  // Restarting in hashing mode would discard the group's earlier draws.
  if (listing_) hash_ = kHashStart;
}

void DrawList::finishItem(const PixelBox& box, bool keepWhole) {
  // A draw wholly outside the output has an empty box and is left out, so changes to it damage
  // nothing.
  if (listing_ && !box.empty()) items_.push_back({hash_, box, keepWhole});
}

void DrawList::fold(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Works on raw bytes, so 0.0 and -0.0 hash differently although they compare equal.
  for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
}

void DrawList::fold(const Affine& m) {
  const double v[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  fold(v, sizeof v);
}

void DrawList::drawBitmap(const std::shared_ptr<const Bitmap>& bitmap, const PixelRect& source,
                          const Bounds& box, const Affine& toContent, double alpha,
                          BlendMode blend) {
  if (!bitmap || alphaByte(alpha) == 0 || source.width <= 0 || source.height <= 0) return;
  const Affine m = toPixels_ * toContent;
  startItem();
  // The picture is identified by id and version, not by its pixels, so equal hashes mean equal
  // pictures only if the version changes whenever the pixels do.
  const std::uint64_t id[2] = {bitmap->id(), bitmap->version()};
  fold(id, sizeof id);
  fold(&source, sizeof source);
  const double values[5] = {box.xMin, box.yMin, box.xMax, box.yMax, alpha};
  fold(values, sizeof values);
  fold(&blend, sizeof blend);
  fold(m);
  if (!listing_) return;
  // Bitmap 7 gives key 14, or 15 with Multiply. It is noted before the box is known, so a picture
  // outside the output is listed here too.
  textureKeys_.push_back(bitmap->id() * 2 + (blend == BlendMode::Multiply ? 1 : 0));
  const Point placed[3] = {m.apply({box.xMin, box.yMin}), m.apply({box.xMax, box.yMin}),
                           m.apply({box.xMin, box.yMax})};
  finishItem(pixelReach(borderedCorners(box, source), m, output_), !clipsExactly(placed));
}

void DrawList::fillTriangles(std::span<const Point> points, const Affine& toContent, Color color,
                             BlendMode blend) {
  // The colour is hashed as bytes, so changes too small to alter a byte cause no damage.
  const SDL_Color c{alphaByte(color.r), alphaByte(color.g), alphaByte(color.b), alphaByte(color.a)};
  if (c.a == 0 || points.size() < 3) return;
  const Affine m = toPixels_ * toContent;
  startItem();
  fold(points.data(), points.size_bytes());
  fold(&c, sizeof c);
  fold(&blend, sizeof blend);
  fold(m);
  finishItem(pixelReach(points, m, output_));
}

void DrawList::fillShaded(std::span<const Point> points, std::span<const float> coverage,
                          const Affine& toContent, Color color, BlendMode blend) {
  const SDL_Color c{alphaByte(color.r), alphaByte(color.g), alphaByte(color.b), alphaByte(color.a)};
  // Uses whole triangles that have both points and coverage: 8 points with 7 coverages give 6. The
  // hash and the reach both stop there.
  const std::size_t n = std::min(points.size(), coverage.size()) / 3 * 3;
  if (c.a == 0 || n == 0) return;
  const Affine m = toPixels_ * toContent;
  startItem();
  fold(points.data(), n * sizeof(Point));
  fold(coverage.data(), n * sizeof(float));
  fold(&c, sizeof c);
  fold(&blend, sizeof blend);
  fold(m);
  finishItem(pixelReach(points.first(n), m, output_));
}

void DrawList::drawMasked(const MaskLayer& mask, const Content& content) {
  // Without a mask there is no group: each draw inside becomes an item of its own.
  if (!mask.image) {
    content(*this);
    return;
  }
  const Affine maskToPixels = toPixels_ * mask.imageToContent;
  // A group nested in another adds its mask and placement to the outer hash, followed by its
  // content.
  if (!listing_) {
    const std::uint64_t id[2] = {mask.image->id(), mask.image->version()};
    fold(id, sizeof id);
    fold(maskToPixels);
    content(*this);
    return;
  }
  // Only the part of the output under the mask picture can show anything.
  if (!maskToPixels.inverse()) return;
  const auto area = maskArea(maskToPixels, *mask.image, {output_.x1, output_.y1});
  if (!area) return;
  // One item: the group's content where it lands.
  const std::uint64_t key = maskedContentKey(mask, toPixels_, *area, pixelsPerUnit_, content);
  // The key is kept before the position is folded into hash_, so maskKeys_ stays free of where the
  // group lands.
  maskKeys_.push_back(key);
  hash_ = key;
  const int at[2] = {area->x0, area->y0};
  fold(at, sizeof at);
  finishItem(*area);
}

}  // namespace platform
