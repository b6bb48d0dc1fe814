// A key as screens and popups hear it, once no text field has taken it: a typed character, or
// one of the keys that mean something to a screen. Space arrives as Enter (both press the
// default button); Backspace held down repeats, the others do not.
#pragma once

#include <string>

namespace platform {

enum class KeyKind { Letter, Backspace, Escape, Enter };

struct KeyPress {
  KeyKind kind = KeyKind::Letter;
  std::string letter;  // one character (UTF-8) for a Letter, else empty

  static KeyPress named(KeyKind kind) { return {kind, {}}; }
  static KeyPress typed(std::string letter) { return {KeyKind::Letter, std::move(letter)}; }
};

}  // namespace platform
