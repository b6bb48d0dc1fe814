// The remove and reveal rules without a screen: the quota, which keys a removal takes and which
// cell and key a reveal uses.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/guess_hints.h"

namespace {

// A board with the answer and the keys spelled out as one text of 14 letters.
GuessBoard board(const std::string& answer, const std::string& keys) {
  Json obj = {{"answernospace", answer}, {"keys", Json::object()}};
  for (std::size_t i = 0; i < keys.size(); ++i)
    obj["keys"][std::to_string(i + 1)] = keys.substr(i, 1);
  return GuessBoard(obj);
}

std::vector<int> keysOf(const std::vector<KeyRemoval>& removals) {
  std::vector<int> keys;
  for (const auto& r : removals) keys.push_back(r.key);
  return keys;
}

TEST(RemovalQuota, HalfTheDecoysFirstThenTheRestAndNeverNone) {
  struct Case {
    int letters, removed, quota;
  };
  for (const Case& c : {Case{10, 0, 2}, Case{10, 2, 2}, Case{3, 0, 5}, Case{3, 5, 6},
                        Case{13, 0, 1}, Case{12, 1, 1}, Case{14, 0, 1}}) {
    EXPECT_EQ(removalQuota(c.letters, c.removed), c.quota)
        << c.letters << " letters, " << c.removed << " removed";
  }
}

// ABCDEFGHIJK with the decoys X12 Y13 Z14; the Z sits wrongly in the first cell.
TEST(PlanRemoval, FreeDecoysGoBeforeAMisplacedOne) {
  GuessBoard b = board("ABCDEFGHIJK", "ABCDEFGHIJKXYZ");
  b.fill(1, 14);
  const auto two = planRemoval(b, {}, 2);
  EXPECT_EQ(keysOf(two), (std::vector<int>{12, 13}));
  EXPECT_FALSE(two[0].fromCell || two[1].fromCell);

  const auto three = planRemoval(b, {}, 3);
  ASSERT_EQ(keysOf(three), (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(three[2].fromCell, 1);
}

TEST(PlanRemoval, NeverTakesAKeyPlacedRightOrNeededElsewhere) {
  // The only B sits in the A cell: wrong there, but the B cell needs it.
  GuessBoard b = board("AB", "BAXXXXXXXXXXXX");
  b.fill(1, 1);
  const auto all = planRemoval(b, {}, 14);
  EXPECT_EQ(keysOf(all), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

  // A right letter in place stays; a spare copy of it on the pad is a decoy.
  GuessBoard spare = board("AB", "ABAXXXXXXXXXXX");
  spare.fill(1, 1);
  const auto taken = keysOf(planRemoval(spare, {}, 14));
  EXPECT_EQ(taken.front(), 3);
  EXPECT_EQ(std::count(taken.begin(), taken.end(), 1), 0);
  EXPECT_EQ(std::count(taken.begin(), taken.end(), 2), 0);
}

TEST(PlanRemoval, KeysAlreadyRemovedAreNotTakenAgain) {
  GuessBoard b = board("ABCDEFGHIJ", "ABCDEFGHIJWXYZ");
  const auto second = planRemoval(b, {11, 12}, removalQuota(10, 2));
  EXPECT_EQ(keysOf(second), (std::vector<int>{13, 14}));
}

TEST(PlanReveal, AFullGridWithOneWrongCellGetsItsLetter) {
  GuessBoard b = board("COW", "CEDSVYFODWVDOI");
  b.fill(1, 1);
  b.fill(2, 8);
  b.fill(3, 3);  // D where the W belongs
  int offered = 0;
  const auto plan = planReveal(b, {}, {}, [&](int count) {
    offered = count;
    return 1;
  });
  EXPECT_EQ(offered, 1);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->cell, 3);
  EXPECT_EQ(plan->key, 10);
  EXPECT_EQ(plan->keySentBack, 3);
  EXPECT_FALSE(plan->cellEmptied);
}

TEST(PlanReveal, WithoutAFreeKeyTheHighestMisplacedOneLeavesItsCell) {
  // Both A keys (1 and 4) sit in the B and C cells; the A cell is empty.
  GuessBoard b = board("ABC", "ABCAXXXXXXXXXX");
  b.fill(2, 1);
  b.fill(3, 4);
  const auto plan = planReveal(b, {}, {}, [](int) { return 1; });
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->cell, 1);
  EXPECT_EQ(plan->key, 4);
  EXPECT_EQ(plan->cellEmptied, 3);
  EXPECT_FALSE(plan->keySentBack);
}

TEST(PlanReveal, CandidatesAreTheCellsNotShowingTheirLetter) {
  GuessBoard b = board("ABCD", "ABCDXXXXXXXXXX");
  b.fill(1, 1);  // right
  b.fill(2, 5);  // wrong; cell 3 is revealed already, cell 4 empty
  EXPECT_EQ(revealCandidates(b, {3}), (std::vector<int>{2, 4}));
  // A removed key never backs a reveal: the second A does.
  GuessBoard twice = board("A", "AAXXXXXXXXXXXX");
  const auto plan = planReveal(twice, {1}, {}, [](int) { return 1; });
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->key, 2);
}

TEST(PlanReveal, NothingToDoGivesNoPlan) {
  GuessBoard solved = board("AB", "ABXXXXXXXXXXXX");
  solved.fill(1, 1);
  solved.fill(2, 2);
  EXPECT_FALSE(planReveal(solved, {}, {}, [](int) { return 1; }));
  // No key carries the letter (a broken round): no plan, rather than a wrong letter.
  GuessBoard broken = board("AB", "AXXXXXXXXXXXXX");
  EXPECT_FALSE(planReveal(broken, {}, {1}, [](int) { return 1; }));
}

}  // namespace
