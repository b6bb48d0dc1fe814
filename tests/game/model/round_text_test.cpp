/*
 * Checks the blank patterns that stand in for an answer, where letters and digits become blanks
 * while spaces and punctuation stay.
 */
#include <gtest/gtest.h>

#include "game/model/round_text.h"

namespace {

TEST(RoundText, BlankPatternHidesLettersAndKeepsTheRest) {
  struct Case {
    std::string answer, pattern;
  };
  const std::vector<Case> cases = {
      {"ICE CREAM", "_ _ _  _ _ _ _ _ "}, {"R2D2", "_ _ _ _ "},          {"X-RAY", "_ -_ _ _ "},
      {"O'NEIL", "_ '_ _ _ _ "},          {"MÜNCHEN", "_ _ _ _ _ _ _ "},  // no letter of the answer
                                                                          // is given away
  };
  for (const auto& c : cases) EXPECT_EQ(blankPattern(c.answer), c.pattern) << c.answer;
}

TEST(RoundText, MirroredPatternRunsFromTheLastCharacter) {
  // Read from the end: one letter, the space, then three letters, counted as characters and not as
  // bytes.
  EXPECT_EQ(mirroredBlankPattern("قطة و", "_ "), "_  _ _ _ ");
  EXPECT_EQ(mirroredBlankPattern("AB", "*"), "**");
  EXPECT_EQ(mirroredBlankPattern("", "_ "), "");
}

}  // namespace
