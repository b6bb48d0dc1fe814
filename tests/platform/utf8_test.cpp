#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace {

namespace utf8 = platform::utf8;

TEST(Utf8, CountsAndSplitsCharactersNotBytes) {
  struct Case {
    std::string text;
    std::vector<std::string> chars;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"CAT", {"C", "A", "T"}},
      {"ÄÖ Ü", {"Ä", "Ö", " ", "Ü"}},
      {"قطة", {"ق", "ط", "ة"}},
      {"猫🐈", {"猫", "🐈"}},
      // Broken input: a lone continuation byte, a truncated sequence, an overlong lead.
      {"A\x80"
       "B",
       {"A", "\x80", "B"}},
      {"\xE2\x82", {"\xE2", "\x82"}},
      {"\xC0\xAF", {"\xC0", "\xAF"}},
      // Leads whose second byte is out of range: overlong forms, surrogates, beyond U+10FFFF.
      {"\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}},
      {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
      {"\xF0\x80\x80\xAF", {"\xF0", "\x80", "\x80", "\xAF"}},
      {"\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},
      // The edges that are still well formed.
      {"\xE0\xA0\x80\xED\x9F\xBF", {"\xE0\xA0\x80", "\xED\x9F\xBF"}},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {"\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8::chars(c.text), c.chars) << c.text;
    EXPECT_EQ(utf8::length(c.text), c.chars.size()) << c.text;
  }
}

TEST(Utf8, SubCountsFromOneAndFromTheEnd) {
  struct Case {
    std::int64_t first, last;
    std::string expected;
  };
  const std::string text = "ÉLAN قط";  // 7 characters
  const std::vector<Case> cases = {
      {1, 1, "É"},     {2, 4, "LAN"}, {6, -1, "قط"}, {-2, -1, "قط"}, {1, 100, text},
      {-100, 2, "ÉL"}, {5, 4, ""},    {8, 9, ""},    {0, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8::sub(text, c.first, c.last), c.expected) << c.first << ".." << c.last;
  }
}

TEST(Utf8, WithoutRemovesEveryOccurrenceOfOneCharacter) {
  EXPECT_EQ(utf8::without("NEW YORK  CITY", " "), "NEWYORKCITY");
  EXPECT_EQ(utf8::without("قط قط", " "), "قطقط");
  EXPECT_EQ(utf8::without("ééa", "é"), "a");
}

}  // namespace

namespace {

TEST(Utf8, DecodesToCodePointsAndBackReplacingWhatIsBroken) {
  const std::string text = "aé中😀ب";
  EXPECT_EQ(platform::utf8::decode(text), (std::u32string{U'a', U'é', U'中', U'😀', U'ب'}));
  EXPECT_EQ(platform::utf8::encode(platform::utf8::decode(text)), text);
  // Each byte that starts no well-formed sequence is one replacement character: a truncated
  // sequence, an encoded surrogate, a value beyond U+10FFFF.
  EXPECT_EQ(platform::utf8::decode("a\xC3"), (std::u32string{U'a', 0xFFFD}));
  EXPECT_EQ(platform::utf8::decode("\xED\xA0\x80!"),
            (std::u32string{0xFFFD, 0xFFFD, 0xFFFD, U'!'}));
  EXPECT_EQ(platform::utf8::decode("\xF4\x90\x80\x80").size(), 4u);
  // Code points UTF-8 cannot carry become the replacement character too.
  EXPECT_EQ(platform::utf8::encode(std::u32string{0xD800, U'x', 0x110000}), "\uFFFDx\uFFFD");
}

}  // namespace
