// Where the keyboard's focus ring starts on the game's screens and popups.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/focus_order.h"

namespace game {

// Continue on the round-complete and level-up popups, Play on the main menu, the first key of
// the pad (in reading order) on the guess screen; nothing elsewhere (the first button).
std::optional<std::string> focusStart(const std::vector<platform::FocusTarget>& targets);

// Sets the ring up for this build: the start rules and the reading direction.
void setUpFocusRing();

}  // namespace game
