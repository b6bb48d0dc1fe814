// Where the keyboard's focus ring starts on the game's screens and popups.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/focus_order.h"
#include "platform/input/gamepad.h"

namespace game {

// Continue on the round-complete and level-up popups, Play on the main menu, the first key of
// the pad (in reading order) on the guess screen; nothing elsewhere (the first button).
std::optional<std::string> focusStart(const std::vector<platform::FocusTarget>& targets);

// What a gamepad's Start, X and Y press: play or continue, remove, reveal.
std::vector<std::string> padButtonTargets(platform::PadButton button);

// Sets the ring up for this build (the start rules, the reading direction) and the gamepads'
// buttons.
void setUpFocusRing();

}  // namespace game
