/*
 * Turns an answer into blanks, one whole UTF-8 character at a time, so a letter of several bytes
 * gives one blank.
 */
#include "game/model/round_text.h"

#include <vector>

#include "platform/utf8.h"

namespace {

bool isHiddenLetter(const std::string& character) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail the
  // next test.
  const auto byte = static_cast<unsigned char>(character.front());
  if (byte >= 0x80) return true;  // letters of every other script, accented letters, emoji
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9');
}

}  // namespace

std::string blankPattern(std::string_view answer) {
  std::string out;
  // "AB-C" becomes "_ _ -_ ": the hyphen brings no blank of its own.
  for (const auto& character : platform::utf8::chars(answer)) {
    out += isHiddenLetter(character) ? "_ " : character;
  }
  return out;
}

std::string mirroredBlankPattern(std::string_view text, std::string_view filler) {
  const auto characters = platform::utf8::chars(text);
  std::string out;
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
    out += *it == " " ? std::string(" ") : std::string(filler);
  }
  return out;
}
