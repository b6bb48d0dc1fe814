// Capital letters for matching what a keyboard types against what a key shows: a player types
// "a" on a pad of "A" keys. Covers the scripts with case that the games use (Latin with its
// accented letters, Greek, Cyrillic); everything else (Arabic, digits, emoji) stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with every lower-case letter of those scripts as its capital.
std::string upperCase(std::string_view text);

}  // namespace platform
