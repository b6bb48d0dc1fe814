// UTF-8 text as a sequence of characters. Answers, keys, decoy alphabets and Arabic words are
// counted and cut by characters, never by bytes. Invalid bytes never throw: a byte that does not
// start a well-formed sequence counts as one character of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::utf8 {

// Bytes taken by the character that starts at `offset` (1 for an invalid byte, 0 at the end).
std::size_t charSize(std::string_view text, std::size_t offset);

// Number of characters.
std::size_t length(std::string_view text);

// Every character, in order, each as its own text.
std::vector<std::string> chars(std::string_view text);

// Characters `first` to `last`, counted from 1 and both included; negative positions count from
// the end (-1 is the last character). An empty range gives the empty text.
std::string sub(std::string_view text, std::int64_t first, std::int64_t last = -1);

// The text with every occurrence of one character removed.
std::string without(std::string_view text, std::string_view character);

// Code points of the text; a byte that does not start a well-formed sequence becomes U+FFFD.
std::u32string decode(std::string_view text);
// UTF-8 of code points; a surrogate or a value beyond U+10FFFF becomes U+FFFD.
std::string encode(std::u32string_view text);

}  // namespace platform::utf8
