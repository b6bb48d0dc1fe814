/*
 * Turns hint counts into label text and decides when the remove hint is used up.
 */
#include "game/screens/guess_counters.h"

#include "game/screens/guess_elements.h"
#include "platform/json.h"

std::string counterText(std::optional<double> value) {
  if (!value || *value <= 0) return "+";
  return platform::numberToText(*value);
}

bool everyDecoyRemoved(int keysRemoved, int letters) {
  // A 9-letter answer leaves 14 - 9 = 5 decoys.
  return keysRemoved >= kGuessSlots - letters;
}

void showCounter(LabelElement* label, double homeY, std::optional<double> value, bool emoji) {
  if (!label) return;
  const std::string text = counterText(value);
  // Starts from the home height each time, so repeated calls do not lift the "+" further.
  label->y = homeY;
  if (emoji && text == "+") label->y -= CounterLook::kEmojiPlusLift;
  label->setText(text);
}
