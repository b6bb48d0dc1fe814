/*
 * Splits and trims small texts and turns dotted version strings into numbers. Lengths are counted
 * in UTF-8 characters where text is cut by character, and in bytes where a separator is searched
 * for. The version conversion builds on the splitter and relies on getting at least one piece
 * back.
 */
#include "common/sptools_text.h"

#include <cctype>
#include <cstdint>

#include "platform/compat.h"
#include "platform/utf8.h"

namespace sptools {

std::vector<std::string> splitString(std::string_view text, std::string_view separator) {
  if (separator.empty()) return platform::utf8::chars(text);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The rest after the last separator is a piece too, so the result is never empty here: "a."
  // gives "a" and "", and an empty text gives one empty piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

bool beginWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

std::string getSuffix(std::string_view text, std::string_view prefix) {
  const auto skipped = static_cast<std::int64_t>(platform::utf8::length(prefix));
  return platform::utf8::sub(text, skipped + 1);
}

namespace {

bool droppedFromVersion(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ' ' ||
         c == '(' || c == ')';
}

// A piece of a version as a number; a piece that is no number counts as 0.
double pieceValue(std::string_view piece) {
  const auto number = platform::parseLeadingNumber(piece);
  return number ? number->value : 0;
}

}  // namespace

double dotVertoNumber(std::optional<std::string_view> version, double base) {
  if (!version) return 0;
  std::string kept;
  for (const char c : *version) {
    if (!droppedFromVersion(c)) kept += c;
  }
  if (kept.empty()) return 0;
  const auto pieces = splitString(kept, ".");
  double fraction = 0;
  // Works from the last piece inwards: 7.1.2 gives 2 / 10 = 0.2, then (0.2 + 1) / 10 = 0.12. A
  // single piece skips the loop.
  for (std::size_t i = pieces.size() - 1; i >= 1; --i) {
    fraction = (fraction + pieceValue(pieces[i])) / base;
  }
  return pieceValue(pieces.front()) + fraction;
}

}  // namespace sptools
