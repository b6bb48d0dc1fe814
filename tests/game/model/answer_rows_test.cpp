#include <gtest/gtest.h>

#include "game/model/answer_rows.h"

namespace {

TEST(AnswerRows, SplitsAnswersIntoTheTwoGridRows) {
  struct Case {
    std::string answer, row1, row2;
  };
  const std::vector<Case> cases = {
      // One word.
      {"CAT", "CAT", ""},
      {"PENGUIN", "PENGUIN", ""},
      {"ELEPHANTS", "ELEPHAN-", "TS"},
      {"CONSTELLATIONS", "CONSTEL-", "LATIONS"},
      // Two words.
      {"ICE CREAM", "ICE", "CREAM"},
      {"PENGUIN ISLAND", "PENGUIN", "ISLAND"},
      {"BIRTHDAY CAKE", "BIRTHDA-", "Y CAKE"},
      {"SUNSET BOULEVARD", "SUNSET", "BOULEVARD"},  // the 7th character is a blank
      // Three words: the first pair shares row 1 when it fits, else the last pair row 2.
      {"NEW YORK CITY", "NEW YORK", "CITY"},
      {"PIECES OF CAKE", "PIECES", "OF CAKE"},
      {"A BC DEFGHIJ", "A BC", "DEFGHIJ"},
      {"LONGWORD IN TOWN", "LONGWOR-", "D IN TOWN"},
      // Four words: pairs, then one and three, then three and one.
      {"THE LORD OF RINGS", "THE LORD", "OF RINGS"},
      {"ALL OF THE LIGHTS", "ALL OF", "THE LIGHTS"},
      {"CATCHER IN A RYE", "CATCHER", "IN A RYE"},
      {"A B C ELEPHAN", "A B C", "ELEPHAN"},
      // Five words never share rows by words.
      {"A B C D E", "A B C D", "E"},
      // Letters are characters, not bytes.
      {"ÄPFELBÄUME", "ÄPFELBÄ-", "UME"},
      {"قطة سوداء", "قطة", "سوداء"},
      {"خبز", "خبز", ""},
  };
  for (const auto& c : cases) {
    const auto rows = answerRows(c.answer);
    EXPECT_EQ(rows[0], c.row1) << c.answer;
    EXPECT_EQ(rows[1], c.row2) << c.answer;
  }
}

TEST(AnswerRows, CutOnAWordEndGetsNoHyphen) {
  // Seven letters and then a blank: the word ends with row 1, so no hyphen says it goes on, and
  // row 2 does not start with a gap.
  const auto rows = answerRows("ABCDEFG HIJKLMNOP");
  EXPECT_EQ(rows[0], "ABCDEFG");
  EXPECT_EQ(rows[1], "HIJKLMNOP");
}

}  // namespace
