/*
 * Pins down the scrambling in Enc: which key byte serves which position, that decoding undoes
 * encoding, and how marked text is told from plain text. The tests compare round trips and
 * separate instances and hold no scrambled bytes as expected values.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/enc.h"

namespace {

TEST(Enc, KeyPositionWrapsAndShiftsOncePerKeyLength) {
  const std::size_t n = 159;
  // The pairs fit ((p + p / n - 1) mod n) + 1 in whole numbers: 318 gives (318 + 2 - 1) mod 159 +
  // 1 = 2.
  const std::pair<std::size_t, std::size_t> cases[] = {{1, 1},     {158, 158}, {159, 1}, {160, 2},
                                                       {317, 159}, {318, 2},   {476, 1}, {477, 3}};
  for (const auto& [p, j] : cases) EXPECT_EQ(Enc::keyPosition(p, n), j) << "position " << p;
  EXPECT_EQ(Enc::keyLength(), n);
}

std::string everyByte(std::size_t length) {
  std::string text(length, '\0');
  // 37 is odd, so 256 consecutive indexes produce each byte value exactly once.
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>((i * 37 + 11) % 256);
  return text;
}

TEST(Enc, UnscramblingGivesEveryByteBackAtEveryLength) {
  Enc scrambler;
  for (const std::size_t length : {0, 1, 158, 159, 160, 318, 477, 4096}) {
    const std::string plain = everyByte(length);
    const std::string scrambled = scrambler.encode(plain);
    ASSERT_EQ(scrambled.size(), plain.size());
    // Empty text equals its scrambled form, so only the longer texts must differ.
    if (length > 16) {
      EXPECT_NE(scrambled, plain);
    }
    EXPECT_EQ(scrambler.decode(scrambled), plain) << "length " << length;
    EXPECT_EQ(scrambler.encode(scrambled, true), plain);
  }
}

TEST(Enc, ZzzFormIsThreeBytesLongerAndRecognisedByItsMarker) {
  Enc scrambler;
  const std::string plain = "{\"round\":12,\"name\":\"\xd8\xb9\xd8\xb1\xd8\xa8\"}\r\n";
  const std::string zzz = scrambler.toZzz(plain);
  EXPECT_EQ(zzz.size(), plain.size() + 3);
  EXPECT_TRUE(zzz.starts_with("zzz"));
  EXPECT_EQ(scrambler.fromZzz(zzz), plain);
  EXPECT_EQ(scrambler.fromZzz(plain), plain);  // plain text passes unchanged
  // Two letters are too short for the marker, while the marker alone holds an empty text.
  EXPECT_EQ(scrambler.fromZzz("zz"), "zz");
  EXPECT_EQ(scrambler.fromZzz("zzz"), "");
}

TEST(Enc, SameBytesScrambleTheSameWayInEveryInstance) {
  // Files scrambled by one run (or by the studio tool) must read in another.
  Enc a;
  Enc b;
  b.prepairKey();
  b.prepairKey();
  EXPECT_EQ(a.encode("level 3"), b.encode("level 3"));
  EXPECT_EQ(a.encode("a"), enc().encode("a"));
}

}  // namespace
