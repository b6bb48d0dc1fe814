// Capitals for matching typed letters against the keys: the scripts with case, and what has none.
#include <gtest/gtest.h>

#include "platform/letter_case.h"

namespace {

TEST(LetterCase, SmallLettersBecomeCapitalsAndTheRestStays) {
  struct Case {
    const char* what;
    const char* typed;
    const char* expected;
  } cases[] = {
      {"ASCII", "bear", "BEAR"},
      {"capitals stay", "BEAR", "BEAR"},
      {"Latin-1", "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"},         // été
      {"division sign stays", "\xc3\xb7", "\xc3\xb7"},               // ÷
      {"Latin Extended-A", "\xc5\x82\xc4\x8d", "\xc5\x81\xc4\x8c"},  // łč
      {"dotless i stays", "\xc4\xb1", "\xc4\xb1"},                   // ı
      {"Greek final sigma", "\xcf\x82", "\xce\xa3"},                 // ς
      {"Cyrillic", "\xd0\xb4\xd1\x91", "\xd0\x94\xd0\x81"},          // дё
      {"Arabic has no case", "\xd8\xa8", "\xd8\xa8"},                // ب
      {"digits and marks", "1-2", "1-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::upperCase(c.typed), c.expected) << c.what;
}

}  // namespace
