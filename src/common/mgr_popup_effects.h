// The twenty named effects that bring a popup's view layer in and take it out again. On entry the
// layer starts from `entryFrom` and moves to its resting state (x 0, y 0, scale 1, rotation 0,
// opacity 1); on exit it moves from rest to `exitTo`. Only the properties an effect names change.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"

namespace popup {

// The properties an effect moves; absent ones stay as they are.
struct ViewState {
  std::optional<double> x, y, xScale, yScale, rotation, alpha;
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

struct Effect {
  ViewState entryFrom;
  ViewState exitTo;
};

// The effect of that name for a content area of the given size; nothing for no effect or a name
// that is not one of the twenty.
std::optional<Effect> findEffect(std::string_view name, platform::Size content);

// The twenty names, in the order of the effects table.
const std::vector<std::string_view>& effectNames();

// The resting state of the view layer, with every property set.
ViewState restingState();

}  // namespace popup
