/*
 * Checks how round data in an older form is merged into an empty record for round 3. Each table
 * row goes through migrateOlderRoundData, and the two lists it fills, removed key slots and
 * revealed answer cells, are compared with the expected ones.
 */
#include <gtest/gtest.h>

#include "game/model/round_data.h"

namespace {

// Slots are numbered from 1 and stored as text, so "TXO" becomes {"1": "T", "2": "X", "3": "O"}.
// One byte makes one key, so the letters must be ASCII.
Json keysOf(const std::string& letters) {
  Json keys = Json::object();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    keys[std::to_string(i + 1)] = std::string(1, letters[i]);
  }
  return keys;
}

Json emptyRecord() {
  return {{"round", 3}, {"keys_remove", Json::array()}, {"grid_reveal", Json::array()}};
}

TEST(RoundDataMigration, OlderFormForTheCurrentRound) {
  struct Case {
    std::string name;
    Json older;
    std::string answer, keys;
    Json removed, revealed;
  };
  // The older keys_remove list counts by its length, not its values: {9, 9, 9} asks for three
  // removals, and for TOAST the lowest decoys are X in slot 2, B in 6 and C in 8.
  const std::vector<Case> cases = {
      {"revealed cells beyond the answer are dropped",
       {{"round", 3}, {"keys_remove", Json::array()}, {"grid_reveal", {2, 9}}},
       "HORSE",
       "HORSEABCDEFGHI",
       Json::array(),
       {2}},
      {"no more slots removed than there are decoys",
       {{"round", 3}, {"keys_remove", {1, 2, 3, 4}}, {"grid_reveal", Json::array()}},
       "ABCDEFGHIJKL",
       "LKJIHGFEDCBAXY",
       {13, 14},
       Json::array()},
      {"answer keys are kept, decoys removed lowest first",
       {{"round", 3}, {"keys_remove", {9, 9, 9}}, {"grid_reveal", Json::array()}},
       "TOAST",
       "TXOTABSCDEFGHI",
       {2, 6, 8},
       Json::array()},
      {"the answer's blanks are no letters",
       {{"round", 3}, {"keys_remove", {1}}, {"grid_reveal", {1, 4, 5, 0, -1, 2.5, "3"}}},
       "ICE AGE",
       "AICEXAGEYZQRST",
       {5},
       {1, 4, 5}},
      {"another round adds nothing",
       {{"round", 4}, {"keys_remove", {1}}, {"grid_reveal", {1}}},
       "TOAST",
       "TXOTABSCDEFGHI",
       Json::array(),
       Json::array()},
      {"a list missing adds nothing",
       {{"round", 3}, {"grid_reveal", {1}}},
       "TOAST",
       "TXOTABSCDEFGHI",
       Json::array(),
       Json::array()},
      {"not an object adds nothing", Json::array({3}), "TOAST", "TXOTABSCDEFGHI", Json::array(),
       Json::array()},
  };
  for (const auto& c : cases) {
    Json record = emptyRecord();
    const Json roundObj = {{"round", 3}, {"answer", c.answer}, {"keys", keysOf(c.keys)}};
    migrateOlderRoundData(record, c.older, 3, roundObj);
    EXPECT_EQ(record["keys_remove"], c.removed) << c.name;
    EXPECT_EQ(record["grid_reveal"], c.revealed) << c.name;
  }
}

TEST(RoundDataMigration, NoRoundObjectAddsNothing) {
  Json record = emptyRecord();
  // The older data matches round 3 and both lists hold entries, so only the null round object can
  // stop them.
  migrateOlderRoundData(record, {{"round", 3}, {"keys_remove", {1}}, {"grid_reveal", {1}}}, 3,
                        Json());
  EXPECT_EQ(record, emptyRecord());
}

}  // namespace
