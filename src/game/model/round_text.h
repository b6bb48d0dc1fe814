// The blank patterns of the share text of a round: the answer's letters hidden as "_ ".
#pragma once

#include <string>
#include <string_view>

// Every letter (an ASCII letter or digit, or any character beyond ASCII) becomes "_ "; blanks and
// ASCII punctuation stay as they are.
std::string blankPattern(std::string_view answer);

// The pattern mirrored for right-to-left text: the characters from last to first, a blank giving
// a blank and every other character the filler (`utf8gusb`).
std::string mirroredBlankPattern(std::string_view text, std::string_view filler);
