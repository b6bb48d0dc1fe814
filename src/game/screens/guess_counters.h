// The hint counters on the guess screen's hint buttons, and the remove button's dimming once
// every decoy key is gone.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/ui_label.h"

// "+" for a counter of 0 or less, or none (a press then offers to earn one), else the number.
std::string counterText(std::optional<double> value);
// Whether the remove hint has nothing left to take: at least 14 - letters keys are removed.
bool everyDecoyRemoved(int keysRemoved, int letters);

struct CounterLook {
  static constexpr double kEmojiPlusLift = 2;  // the "+" sits higher in the emoji game
  static constexpr double kDimmed = 0.5;
  static constexpr double kDimmedEmoji = 0.4;
};

// Puts the label back at its remembered height and shows the counter's value in it.
void showCounter(LabelElement* label, double homeY, std::optional<double> value, bool emoji);
