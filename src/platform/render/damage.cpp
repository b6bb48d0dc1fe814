/*
 * Compares two frames' draw lists by counting hashes: draws found in both are set aside, and the
 * boxes of the rest merge into one area. If the shared draws come in another order, the whole
 * output is damaged instead. FrameDamage holds each list for the next call, and Damage::add joins
 * results across several frames.
 */
#include "platform/render/damage.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

void PixelBox::add(const PixelBox& other) {
  if (other.empty()) return;
  // An empty box is replaced, not merged: its default corners at (0, 0) would stretch the result
  // to the origin.
  if (empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

PixelBox PixelBox::intersection(const PixelBox& other) const {
  // Boxes that do not meet come out reversed, which empty() catches: x from 0 to 10 against 20 to
  // 30 gives x0 = 20, x1 = 10.
  return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
          std::min(y1, other.y1)};
}

void Damage::add(const Damage& later) {
  if (kind == Kind::Whole || later.kind == Kind::None) return;
  if (later.kind == Kind::Whole || kind == Kind::None) {
    *this = later;
    return;
  }
  // Both are areas by now; the joined box also takes in pixels between them that neither touched.
  area.add(later.area);
}

namespace {

using Counts = std::unordered_map<std::uint64_t, int>;

Counts countHashes(std::span<const DrawItem> items) {
  Counts counts;
  counts.reserve(items.size());
  for (const DrawItem& item : items) ++counts[item.hash];
  return counts;
}

// Splits `items` into the draws the other frame has too (the first `shared` of each hash, in
// order) and the boxes of the rest.
std::vector<std::uint64_t> sharedDraws(std::span<const DrawItem> items, Counts shared,
                                       PixelBox& damage) {
  std::vector<std::uint64_t> order;
  order.reserve(items.size());
  for (const DrawItem& item : items) {
    auto it = shared.find(item.hash);
    // A hash drawn three times before and twice now has a count of 2, so the third old draw
    // damages its box. `shared` is a copy, so each frame counts down from the full number.
    if (it != shared.end() && it->second > 0) {
      --it->second;
      order.push_back(item.hash);
    } else {
      damage.add(item.box);
    }
  }
  return order;
}

// Grows the area until no draw to be kept whole crosses its edge.
PixelBox keepingWhole(PixelBox area, std::span<const DrawItem> items) {
  // Growing over one draw can make the area reach another already passed over, so the list is
  // walked again until nothing changes.
  for (bool grew = true; grew;) {
    grew = false;
    for (const DrawItem& item : items) {
      if (!item.keepWhole || !item.box.intersects(area)) continue;
      const PixelBox before = area;
      area.add(item.box);
      grew = grew || area != before;
    }
  }
  return area;
}

}  // namespace

Damage damageBetween(std::span<const DrawItem> before, std::span<const DrawItem> now) {
  // The usual case, a frame that drew what the last one drew, without counting anything.
  if (std::equal(before.begin(), before.end(), now.begin(), now.end())) {
    return {Damage::Kind::None, {}};
  }
  const Counts was = countHashes(before);
  Counts shared;
  shared.reserve(was.size());
  for (const auto& [hash, count] : countHashes(now)) {
    if (auto it = was.find(hash); it != was.end()) shared[hash] = std::min(count, it->second);
  }
  PixelBox area;
  const auto oldOrder = sharedDraws(before, shared, area);
  const auto newOrder = sharedDraws(now, shared, area);
  // Drawing A, B and then B, A damages no box, yet overlapping pixels may differ, so only this
  // test catches it.
  if (oldOrder != newOrder) return {Damage::Kind::Whole, {}};
  if (area.empty()) return {Damage::Kind::None, {}};
  return {Damage::Kind::Area, keepingWhole(area, now)};
}

Damage FrameDamage::next(std::vector<DrawItem>& now) {
  const Damage damage = known_ ? damageBetween(previous_, now) : Damage{Damage::Kind::Whole, {}};
  previous_.swap(now);
  now.clear();
  known_ = true;
  return damage;
}

}  // namespace platform
