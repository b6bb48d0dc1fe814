#include "platform/input/focus_order.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Point middle(const Bounds& box) {
  return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

// Whether two spans share at least half of the shorter one: rows of keys that touch by a few
// pixels are still two rows.
bool overlapsHalf(double aMin, double aMax, double bMin, double bMax) {
  const double shared = std::min(aMax, bMax) - std::max(aMin, bMin);
  return shared > 0 && shared >= std::min(aMax - aMin, bMax - bMin) / 2;
}

// How far `to` lies ahead of `from` in the direction (positive when ahead), and how far aside.
struct Offset {
  double ahead = 0;
  double aside = 0;
  bool linedUp = false;
  bool beyond = false;  // its middle lies past the edge of `from` that faces the direction
};

Offset offsetOf(const Bounds& from, const Bounds& to, FocusDirection direction) {
  const Point a = middle(from);
  const Point b = middle(to);
  const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
  const double sign =
      direction == FocusDirection::Right || direction == FocusDirection::Down ? 1 : -1;
  Offset offset;
  if (horizontal) {
    offset.ahead = sign * (b.x - a.x);
    offset.aside = std::abs(b.y - a.y);
    offset.linedUp = overlapsHalf(from.yMin, from.yMax, to.yMin, to.yMax);
    offset.beyond = sign > 0 ? b.x > from.xMax : b.x < from.xMin;
  } else {
    offset.ahead = sign * (b.y - a.y);
    offset.aside = std::abs(b.x - a.x);
    offset.linedUp = overlapsHalf(from.xMin, from.xMax, to.xMin, to.xMax);
    offset.beyond = sign > 0 ? b.y > from.yMax : b.y < from.yMin;
  }
  return offset;
}

}  // namespace

std::vector<FocusTarget> inReadingOrder(std::vector<FocusTarget> targets, bool rightToLeft) {
  std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
    return middle(a.box).y < middle(b.box).y;
  });
  std::vector<FocusTarget> ordered;
  ordered.reserve(targets.size());
  auto rowStart = targets.begin();
  while (rowStart != targets.end()) {
    const Bounds& first = rowStart->box;
    auto rowEnd = std::find_if(rowStart, targets.end(),
                               [&](const FocusTarget& t) { return middle(t.box).y > first.yMax; });
    if (rowEnd == rowStart) ++rowEnd;  // a box of no height still makes a row
    std::stable_sort(rowStart, rowEnd, [rightToLeft](const FocusTarget& a, const FocusTarget& b) {
      return rightToLeft ? middle(a.box).x > middle(b.box).x : middle(a.box).x < middle(b.box).x;
    });
    ordered.insert(ordered.end(), rowStart, rowEnd);
    rowStart = rowEnd;
  }
  return ordered;
}

std::optional<std::size_t> nearestInDirection(const std::vector<FocusTarget>& targets,
                                              std::size_t from, FocusDirection direction) {
  if (from >= targets.size()) return std::nullopt;
  // Lower ranks win: in the same group (the pad) and lined up, in the same group, lined up, any.
  std::optional<std::size_t> best;
  int bestRank = 0;
  double bestScore = 0;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i == from) continue;
    const Offset offset = offsetOf(targets[from].box, targets[i].box, direction);
    if (!offset.beyond) continue;
    const bool sameGroup = targets[from].group && targets[i].group == targets[from].group;
    const int rank = (sameGroup ? 0 : 2) + (offset.linedUp ? 0 : 1);
    const double score = offset.linedUp ? offset.ahead + offset.aside / 4
                                        : std::hypot(offset.ahead, 2 * offset.aside);
    if (!best || rank < bestRank || (rank == bestRank && score < bestScore)) {
      best = i;
      bestRank = rank;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace platform
