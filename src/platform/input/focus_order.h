// Where keyboard focus goes among the buttons on screen: the reading order that Tab follows and
// the spatial moves of the arrow keys. Pure functions over boxes in content coordinates.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/geometry.h"

namespace platform {

class DisplayObject;

struct FocusTarget {
  std::string id;
  Bounds box;
  // The group that holds it (a pad of keys): when a target goes, focus stays in its group.
  std::shared_ptr<const DisplayObject> group;
};

enum class FocusDirection { Left, Right, Up, Down };

// The targets in reading order: rows from the top (a target whose middle lies within the first
// target of a row's height joins that row), each row from the left, or from the right when
// `rightToLeft`.
std::vector<FocusTarget> inReadingOrder(std::vector<FocusTarget> targets, bool rightToLeft);

// The target an arrow key moves to from `targets[from]`, among those whose middle lies past its
// edge on that side:
// first those of the same group (through a pad's grid; off its edge to the rest), and within that
// those lined up with it (sharing half of the shorter extent across the direction), nearest
// first; then the others, by distance with the sideways offset counted double. Nothing when none
// lies that way.
std::optional<std::size_t> nearestInDirection(const std::vector<FocusTarget>& targets,
                                              std::size_t from, FocusDirection direction);

}  // namespace platform
