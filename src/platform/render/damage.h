// What a frame must redraw. Each frame the renderer lists its draws, each as a hash of all that
// decides its pixels and the output pixels it may touch; comparing that list with the previous
// frame's tells where the two frames can differ.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A box of output pixels, [x0, x1) × [y0, y1).
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  // The smallest box holding both (an empty box adds nothing).
  void add(const PixelBox& other);
  PixelBox intersection(const PixelBox& other) const;
  bool intersects(const PixelBox& other) const { return !intersection(other).empty(); }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// One draw of a frame.
struct DrawItem {
  std::uint64_t hash = 0;
  PixelBox box;
  // Drawn differently when clipped (a stretched picture is sampled from the clipped part): the
  // damage area holds all of it or none of it.
  bool keepWhole = false;
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct Damage {
  enum class Kind {
    None,  // the frames are the same
    Area,  // they differ only inside `area`
    Whole  // everything must be redrawn
  };
  Kind kind = Kind::None;
  PixelBox area;
  // Adds a later frame's damage: together, where a frame may differ from the one before both.
  void add(const Damage& later);
  friend bool operator==(const Damage&, const Damage&) = default;
};

// Where a frame drawing `now` can differ from one that drew `before` (both in drawing order):
// the boxes of the draws only one of them has, counting repeated draws, grown over the draws of
// `now` that must be kept whole. The draws both have must come in the same relative order, or
// the whole output is damaged: a pixel outside the area then sees the same draws in the same
// order as before.
Damage damageBetween(std::span<const DrawItem> before, std::span<const DrawItem> now);

// The damage from one frame to the next: keeps the last frame's draws to compare the next with.
class FrameDamage {
 public:
  // What a frame drawing `now` must redraw over the frame listed before it: everything for the
  // first frame and the first after forget(). Keeps `now`, handing back the storage of the
  // frame before, emptied, to list the next frame into.
  Damage next(std::vector<DrawItem>& now);
  // The next frame is drawn whole (its output was lost, resized, or drawn only in part).
  void forget() { known_ = false; }

 private:
  std::vector<DrawItem> previous_;
  bool known_ = false;
};

}  // namespace platform
