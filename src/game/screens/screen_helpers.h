// What the main menu and the settings screen share: the click, the fade to another screen, and a
// text drawn in a label's box, which the Arabic builds use for their long texts (a label cannot
// wrap them right to left).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "common/ui_label.h"
#include "platform/display/group.h"

namespace screen_helpers {

constexpr std::int64_t kFadeMs = 200;

// Plays the sound effect "click".
void click();
// Goes to the screen with the "fade" effect over kFadeMs.
void goToScene(std::string_view scene);

struct BoxTextStyle {
  const char* font;
  double size;
  platform::Color color;
};

// A wrapped, right-aligned text with that id in the box of `label` (its centre and logical
// size), inserted into `into` in that group's coordinates. Nothing when the box cannot be placed.
void drawInLabelBox(platform::Group& into, const LabelElement& label, const char* id,
                    const std::string& text, const BoxTextStyle& style);

}  // namespace screen_helpers
