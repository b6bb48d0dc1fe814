/*
 * Checks two ways of writing a number in Arabic: as cardinal or ordinal words, and with a
 * configured set of digit letters. Each test walks a table of inputs and expected texts, where
 * nullopt marks a number that has no words.
 */
#include <gtest/gtest.h>

#include "game/model/arabic_numbers.h"

namespace {

TEST(ArabicNumbers, CardinalAndOrdinalWords) {
  struct Case {
    double number;
    ArabicKind kind;
    std::optional<std::string> words;
  };
  const auto C = ArabicKind::Cardinal;
  const auto O = ArabicKind::Ordinal;
  // The joining "و" stands only before the last part: 305 and 340 carry it after the hundreds, but
  // 342 has it just before the forty. Ordinals exist for neither 0 nor 100.
  const std::vector<Case> cases = {
      {0, C, "صفر"},
      {0, O, std::nullopt},
      {1, O, "الأول"},
      {7, C, "سبعة"},
      {10, O, "العاشر"},
      {10, C, "عشرة"},
      {11, O, "الحادي عشر"},
      {12, C, "إثنا عشر"},
      {13, O, "الثالث عشر"},
      {19, C, "تسعة عشر"},
      {20, O, "العشرون"},
      {21, C, "واحد وعشرون"},
      {45, O, "الخامس والأربعون"},
      {99, C, "تسعة وتسعون"},
      {100, C, "مية"},
      {300, C, "تلتمية"},
      {305, C, "تلتمية وخمسة"},
      {340, C, "تلتمية وأربعون"},
      {342, C, "تلتمية إثنان وأربعون"},
      {100, O, std::nullopt},
      {1000, C, std::nullopt},
      {-1, C, std::nullopt},
      {2.5, C, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(arabicNumberWords(c.number, c.kind), c.words)
        << c.number << (c.kind == O ? " ordinal" : " cardinal");
  }
}

TEST(ArabicNumbers, DigitsUseTheNumberLetters) {
  // Ordered 1 to 9 and then 0, so the letter for 0 is the tenth.
  const std::string letters = "١٢٣٤٥٦٧٨٩٠";
  struct Case {
    Json value;
    std::string digits;
  };
  const std::vector<Case> cases = {
      {45.5, "٤٥,٥"}, {10, "١٠"}, {3.0, "٣"}, {1234567890, "١٢٣٤٥٦٧٨٩٠"},
      {"12%", "١٢"},  // any other character is dropped
      {Json(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(arabicDigits(c.value, letters), c.digits) << c.value;
  EXPECT_EQ(arabicDigits(90, "123"), "");  // too few letters: missing digits are dropped
}

}  // namespace
