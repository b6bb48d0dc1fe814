// The guess screen's rules that need no display: the cell-key maps, the grid layout, the type
// bar's steps and the counters.
#include <gtest/gtest.h>

#include "game/grid_layout.h"
#include "game/screens/guess_board.h"
#include "game/screens/guess_counters.h"
#include "game/screens/guess_type_bar.h"

namespace {

// A round object with the answer and the keys spelled out as one text of 14 letters.
Json round(const std::string& answer, const std::string& keys) {
  Json obj = {{"answernospace", answer}, {"keys", Json::object()}};
  // Keys are numbered from 1 and named by text, so the first letter of "FOXY..." is stored under
  // "1".
  for (std::size_t i = 0; i < keys.size(); ++i)
    obj["keys"][std::to_string(i + 1)] = keys.substr(i, 1);
  return obj;
}

TEST(GuessBoard, KeysGoToTheFirstGapAndComeBack) {
  GuessBoard board(round("FOXY", "FOXYABCDEFGHIJ"));
  // Each fill closes the gap it was given, so the next call finds the following cell. firstGap is
  // dereferenced unchecked, which holds for exactly as many keys as the answer has cells, here
  // four.
  for (int key : {1, 2, 3, 4}) board.fill(*board.firstGap(), key);
  EXPECT_FALSE(board.firstGap());
  EXPECT_TRUE(board.solved());
  // clear hands back the key that sat in the cell, and that key is free again.
  EXPECT_EQ(board.clear(2), 2);
  EXPECT_FALSE(board.keyUsed(2));
  EXPECT_EQ(board.firstGap(), 2);
  // The emptied cell leaves no blank in the text: F, gap, X, Y reads as "FXY".
  EXPECT_EQ(board.getInputText(), "FXY");
  board.fill(2, 7);  // a decoy: the grid is full and wrong
  EXPECT_TRUE(board.wrong());
  // A cell number beyond the grid gives no key instead of failing.
  EXPECT_EQ(board.clear(99), std::nullopt);
}

TEST(GuessBoard, LettersAreComparedNotKeys) {
  GuessBoard board(round("BEE", "EBEXXXXXXXXXXX"));
  // Keys 1 and 3 both carry an E. They are placed in swapped order, so a board that compared key
  // numbers in place of letters would not count this as solved.
  board.fill(1, 2);
  board.fill(2, 3);  // the other E
  board.fill(3, 1);
  EXPECT_TRUE(board.solved());
}

TEST(GuessBoard, RevealedCellsTakeTheLowestFreeKeyOfTheirLetter) {
  GuessBoard board(round("ABBA", "BABAXXXXXXXXXX"));
  // The keys are B1 A2 B3 A4. Cell 2 takes B1, cell 3 the next B, 3; cell 1 takes A2 and cell 4 is
  // left with A4.
  board.rebuild({2, 3, 1, 4});
  EXPECT_EQ(board.keyIn(2), 1);
  EXPECT_EQ(board.keyIn(3), 3);
  EXPECT_EQ(board.keyIn(1), 2);
  EXPECT_EQ(board.keyIn(4), 4);
  EXPECT_TRUE(board.solved());
  // A letter with no free key is marked as filled by no key, and counts as no typed letter.
  GuessBoard few(round("AA", "AXXXXXXXXXXXXX"));
  few.rebuild({1, 2});
  // Key 0 is a third state beside empty and filled by a key: the cell is no gap to type into, yet
  // it keeps the grid from being full.
  EXPECT_EQ(few.keyIn(2), 0);
  EXPECT_EQ(few.getInputText(), "A");
  EXPECT_FALSE(few.full());
  EXPECT_FALSE(few.firstGap());
}

TEST(GuessBoard, BadRoundsGiveAnEmptyBoardAndLongAnswersStopAtFourteenCells) {
  EXPECT_EQ(GuessBoard(Json("text")).cellCount(), 0);
  EXPECT_EQ(GuessBoard(Json{{"answernospace", 5}, {"keys", "x"}}).cellCount(), 0);
  EXPECT_EQ(GuessBoard(round("ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN")).cellCount(), 14);
  // Only numbers that fit an int are kept: 3.0 becomes 3, while the text, the null and 1e300 are
  // dropped.
  EXPECT_EQ(intList(Json::array({1, "2", 3.0, nullptr, 1e300})), (std::vector<int>{1, 3}));
}

// Cells are listed in the order of the answer's letters, so a right-to-left row has falling x. The
// hyphen is no cell, but it takes a slot when its row is centred: seven letters and a hyphen start
// at 320 - 3.5 x 70 = 75.
struct LayoutCase {
  const char* name;
  Json rows;
  bool rightToLeft;
  std::vector<platform::Point> cells;
  std::optional<platform::Point> dash;
  int usedRows;
};

TEST(GridLayout, RowsAreCentredMirroredAndBrokenWithAHyphen) {
  const LayoutCase cases[] = {
      {"one short word", Json::array({"CAT", ""}), false, {{250, 65}, {320, 65}, {390, 65}}, {}, 1},
      {"two 2-letter words",
       Json::array({"IS", "IT"}),
       false,
       {{285, 65}, {355, 65}, {285, 130}, {355, 130}},
       {},
       2},
      {"9 letters",
       Json::array({"ELEPHAN-", "TS"}),
       false,
       {{75, 65},
        {145, 65},
        {215, 65},
        {285, 65},
        {355, 65},
        {425, 65},
        {495, 65},
        {285, 130},
        {355, 130}},
       platform::Point{565, 65},
       2},
      {"blank between words",
       Json::array({"AB CD", ""}),
       false,
       {{180, 65}, {250, 65}, {390, 65}, {460, 65}},
       {},
       1},
      {"arabic: cell 1 rightmost",
       Json::array({"CAT", ""}),
       true,
       {{390, 65}, {320, 65}, {250, 65}},
       {},
       1},
      {"not a list", Json("CAT"), false, {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridLayoutRules rules;
    rules.rightToLeft = c.rightToLeft;
    const GridLayout layout = layoutGrid(c.rows, rules, 14);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(layout.cells.size(), c.cells.size());
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_DOUBLE_EQ(layout.cells[i].x, c.cells[i].x) << "cell " << i + 1;
      EXPECT_DOUBLE_EQ(layout.cells[i].y, c.cells[i].y) << "cell " << i + 1;
    }
    ASSERT_EQ(layout.dash.has_value(), c.dash.has_value());
    if (c.dash) {
      EXPECT_DOUBLE_EQ(layout.dash->x, c.dash->x);
    }
    EXPECT_EQ(layout.usedRows, c.usedRows);
  }
}

TEST(GridLayout, LongRowsCentreForNineSlotsAndTheRowPitchIsConfigurable) {
  GridLayoutRules rules;
  rules.cellY = 80;
  const GridLayout layout = layoutGrid(Json::array({"ABCDEFGHIJ", "K"}), rules, 11);
  ASSERT_EQ(layout.cells.size(), 11u);
  // A row of ten is placed as if it had nine slots; centring all ten would start it at 5.
  EXPECT_DOUBLE_EQ(layout.cells[0].x, 40);  // (640 - 9 x 70) / 2 + 35
  EXPECT_DOUBLE_EQ(layout.cells[10].y, 160);
  // The last argument caps the cells, even in the middle of a row.
  EXPECT_EQ(layoutGrid(Json::array({"ABCDEFGHIJ", "K"}), rules, 4).cells.size(), 4u);
}

TEST(TypeBar, SixCharactersStartWithTwoAndWidenInFourSteps) {
  const TypeBarSteps steps = typeBarSteps("Animal");
  EXPECT_EQ(steps.shownAtStart, 2);
  // The four letters still hidden take one step each, and the scale climbs evenly to 1, by 0.5 / 4
  // a step.
  EXPECT_EQ(steps.scales, (std::vector<double>{0.625, 0.75, 0.875, 1}));
  // Characters, not bytes.
  EXPECT_EQ(typeBarSteps("\u062d\u064a\u0648\u0627\u0646").shownAtStart, 1);
  EXPECT_TRUE(typeBarSteps("").scales.empty());
}

// However long the text, the bar is spelled in at most a few steps, evenly, the last one showing
// all of it; texts that fit gain one character a step.
TEST(TypeBar, ALongTextIsSpelledInAFewStepsEndingWithAllOfIt) {
  // A third of the text, rounded down, shows at the start and the rest is spread over at most ten
  // steps, rounding up. With 16 characters, 11 remain: the first step reaches 5 + 1.1, shown as 7,
  // and later ones add one each.
  struct Case {
    std::size_t length;
    int shownAtStart;
    std::vector<int> shown;
  } cases[] = {
      {15, 5, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {16, 5, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {3000, 1000, {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 3000}},
  };
  for (const auto& c : cases) {
    const TypeBarSteps steps = typeBarSteps(std::string(c.length, 'x'));
    EXPECT_EQ(steps.shownAtStart, c.shownAtStart) << c.length;
    EXPECT_EQ(steps.shown, c.shown) << c.length;
    ASSERT_EQ(steps.scales.size(), c.shown.size()) << c.length;
    EXPECT_DOUBLE_EQ(steps.scales.front(), 0.55) << c.length;
    EXPECT_DOUBLE_EQ(steps.scales.back(), 1) << c.length;
  }
}

TEST(Counters, EmptyCountersOfferMoreAndTheRemoveHintEndsWithTheDecoys) {
  EXPECT_EQ(counterText(0), "+");
  EXPECT_EQ(counterText(-2), "+");
  EXPECT_EQ(counterText(std::nullopt), "+");
  EXPECT_EQ(counterText(3), "3");
  // The arguments are the answer's letters and the keys removed; together they must reach the 14
  // keys. 10 + 3 leaves one decoy, 11 + 3 none.
  EXPECT_TRUE(everyDecoyRemoved(0, 14));
  EXPECT_FALSE(everyDecoyRemoved(10, 3));
  EXPECT_TRUE(everyDecoyRemoved(11, 3));
}

}  // namespace
