// Bidirectional text for one line: which parts run right to left and in which order the parts
// appear from left to right. SDL_ttf shapes one direction at a time and does no reordering, so
// this splits a line the way the Unicode bidirectional algorithm would for plain text (no
// explicit embedding marks): Arabic and Hebrew letters run right to left, Latin letters and
// digits left to right, and spaces and punctuation take the direction of their neighbours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::bidi {

enum class Direction { LeftToRight, RightToLeft };

struct Run {
  std::string text;  // in reading (logical) order; a shaper lays right-to-left runs out reversed
  Direction direction = Direction::LeftToRight;
  friend bool operator==(const Run&, const Run&) = default;
};

// The direction of the first letter that has one; left to right when none has.
Direction paragraphDirection(std::string_view text);

// The runs of one line, from left to right on screen.
std::vector<Run> visualRuns(std::string_view line, Direction paragraph);

// Code points of UTF-8 text; a broken byte becomes U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

// True for letters of the Arabic script (including presentation forms and Arabic digits).
bool isArabicScript(char32_t c);

}  // namespace platform::bidi
