// Toolkit: small text functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sptools {

// The pieces between occurrences of the separator, empty pieces included; a text without the
// separator gives itself; an empty separator gives the single (UTF-8) characters.
std::vector<std::string> splitString(std::string_view text, std::string_view separator);
// True when the text begins with the prefix (always for the empty prefix).
bool beginWith(std::string_view text, std::string_view prefix);
// The text without as many leading characters as the prefix has; the prefix is not compared
// ("btn_key12" with "btn_key" gives "12").
std::string getSuffix(std::string_view text, std::string_view prefix);
// A dotted version as a number: 7.1.2 gives 7.12, 10.3 gives 10.3; letters, "-", "_", blanks
// and parentheses are dropped first; no text or nothing left gives 0. The base defaults to 10.
double dotVertoNumber(std::optional<std::string_view> version, double base = 10);

}  // namespace sptools
