/*
 * Walks UTF-8 text one character at a time and converts it to and from code points. charSize
 * decides where each character ends, and the counting, cutting, filtering and decoding loops all
 * advance by its result, so they agree on the boundaries even in malformed text. It gives at least
 * 1 inside the text, which is what makes those loops end.
 */
#include "platform/utf8.h"

#include <algorithm>

namespace platform::utf8 {

namespace {

// Continuation bytes have the form 10xxxxxx, so only the top two bits are compared.
bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces, 0 when it cannot lead one. Overlong two-byte
// leads (C0, C1) and leads beyond U+10FFFF (F5..FF) are refused.
std::size_t announcedSize(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The range the byte after a lead may take in a well-formed sequence: the leads E0, ED, F0 and
// F4 narrow it so that overlong forms, surrogates and code points beyond U+10FFFF are refused.
bool secondByteFits(unsigned char lead, unsigned char second) {
  // For example, ED A0 would begin the surrogate U+D800, and F4 90 would begin U+110000.
  if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
  return isContinuation(second);
}

}  // namespace

std::size_t charSize(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  const std::size_t size = announcedSize(static_cast<unsigned char>(text[offset]));
  // A sequence cut off by the end of the text counts byte by byte: a final E2 82 is two
  // characters. This test also has to come before the reads of the following bytes.
  if (size == 0 || offset + size > text.size()) return 1;
  if (size > 1 && !secondByteFits(static_cast<unsigned char>(text[offset]),
                                  static_cast<unsigned char>(text[offset + 1]))) {
    return 1;
  }
  // The second byte was checked above against its narrower range, so this starts at the third.
  for (std::size_t i = 2; i < size; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[offset + i]))) return 1;
  }
  return size;
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += charSize(text, offset)) ++count;
  return count;
}

std::vector<std::string> chars(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t size = charSize(text, offset);
    out.emplace_back(text.substr(offset, size));
    offset += size;
  }
  return out;
}

// With five characters, first = -3 becomes 3, and first = -9 is raised to 1. A last of -9 becomes
// -3 and stays below first, so the result is empty.
std::string sub(std::string_view text, std::int64_t first, std::int64_t last) {
  const auto count = static_cast<std::int64_t>(length(text));
  if (first < 0) first = std::max<std::int64_t>(count + first + 1, 1);
  if (last < 0) last = count + last + 1;
  first = std::max<std::int64_t>(first, 1);
  last = std::min(last, count);
  if (first > last) return {};
  std::string out;
  std::int64_t position = 1;
  // Characters before `first` must still be measured, because their byte sizes vary; the walk
  // stops after `last`.
  for (std::size_t offset = 0; offset < text.size() && position <= last; ++position) {
    const std::size_t size = charSize(text, offset);
    if (position >= first) out.append(text.substr(offset, size));
    offset += size;
  }
  return out;
}

// Compares whole characters, so a `character` that holds several of them, or none, removes
// nothing.
std::string without(std::string_view text, std::string_view character) {
  std::string out;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t size = charSize(text, offset);
    const std::string_view piece = text.substr(offset, size);
    if (piece != character) out.append(piece);
    offset += size;
  }
  return out;
}

std::u32string decode(std::string_view text) {
  std::u32string out;
  // The byte count is an upper limit, as each code point takes at least one byte.
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t size = charSize(text, offset);
    const auto lead = static_cast<unsigned char>(text[offset]);
    // A size of 1 with the high bit set can only be an invalid byte, since ASCII stays below 0x80.
    if (size == 1 && lead >= 0x80) {
      out.push_back(0xFFFD);
    } else {
      // charSize only accepts well-formed sequences, so the bits can be taken as they are.
      char32_t c = size == 1   ? lead
                   : size == 2 ? lead & 0x1F
                   : size == 3 ? lead & 0x0F
                               : lead & 0x07;
      // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
      // 0x20AC.
      for (std::size_t i = 1; i < size; ++i) {
        c = (c << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
      }
      out.push_back(c);
    }
    offset += size;
  }
  return out;
}

std::string encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // Replaced before the size is chosen, so U+FFFD is written by the three-byte branch like other
    // code points. Text with invalid bytes therefore does not survive decode and encode unchanged.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // The lead byte carries the bits left above the six-bit groups: U+00E9 gives C3, then A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace platform::utf8
