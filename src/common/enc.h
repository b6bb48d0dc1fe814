// The text scrambler behind the "zzz" form: any JSON file of the game, and the settings file, may
// be stored as "zzz" followed by its scrambled bytes. Scrambling is byte for byte and reversible;
// the output always has the input's length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Enc {
 public:
  // The three bytes that mark a text in the "zzz" form.
  static constexpr std::string_view kMarker = "zzz";

  // The scrambled text, or the unscrambled text when reverse is true.
  std::string encode(std::string_view text, bool reverse = false);
  // The unscrambled text (encode with reverse true).
  std::string decode(std::string_view text) { return encode(text, true); }
  // Builds the key table on first use; later calls do nothing.
  void prepairKey();

  // "zzz" followed by the scrambled text.
  std::string toZzz(std::string_view plain) { return std::string(kMarker) + encode(plain); }
  // The plain text: the unscrambled remainder when the text begins with "zzz", else the text.
  std::string fromZzz(std::string_view text);
  // fromZzz for text handed over: plain text comes back as it is, without a copy (a catalogue
  // is megabytes).
  std::string plainText(std::string text);

  // The key position (1..n) used for the byte at input position p (counted from 1).
  static std::size_t keyPosition(std::size_t p, std::size_t n);
  // Length of the key text.
  static std::size_t keyLength();

 private:
  std::array<std::uint8_t, 256> key_{};
  std::size_t keyLength_ = 0;
};

// The process-wide scrambler.
Enc& enc();
