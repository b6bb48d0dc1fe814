/*
 * Exercises the game model through whole starts of the application's managers on a temporary
 * folder. A test writes the catalogue, beat table or settings it needs, calls start(), and then
 * compares what mgr_game() returns with the stored settings and with the settings file on disk.
 * Files written by hand must be in place before start(), which reads them. Values set through
 * mgr_settings() reach the file, so a second start() on the same folders plays the part of a
 * restart and shows what is really remembered rather than merely cached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/enc.h"
#include "common/mgr_settings.h"
#include "game/game_env.h"
#include "game/model/mgr_game.h"
#include "platform/loop.h"
#include "platform/notify.h"
#include "platform/random.h"
#include "platform/services/service_log.h"

namespace {

using MgrGameTest = GameEnv;

// Keeps the entry numbers and drops the positions. A set also hides duplicates, so twelve
// positions giving twelve distinct numbers prove that no entry is played twice.
std::set<int> indicesOf(const Json& order) {
  std::set<int> out;
  for (const auto& [position, index] : order.items()) out.insert(index.get<int>());
  return out;
}

// A pad of the right shape, slots "1" to "14", with the same text in every slot. When such a pad
// is refused, the reason can only be what the keys say.
Json padOf(const std::string& letter) {
  Json keys = Json::object();
  for (int slot = 1; slot <= 14; ++slot) keys[std::to_string(slot)] = letter;
  return keys;
}

// ---- Start-up --------------------------------------------------------------------------------

TEST_F(MgrGameTest, CatalogueThatCannotBeReadStopsStartUpWithOneLineNamingTheFile) {
  // No value means there is no file at all, which is a different case from the empty text of an
  // empty file.
  struct Case {
    std::optional<std::string> file;
    std::string says;
  };
  // The last text is valid JSON, but its top level is a list, so it gets past the decoder and must
  // be refused for its shape.
  const std::vector<Case> cases = {
      {std::nullopt, "cannot read"},
      {"{\"1\": [", "JSON"},
      {"", "JSON"},
      {"[[{\"answer\": \"CAT\"}]]", "object"},
  };
  for (const auto& c : cases) {
    // The fixture's catalogue, or the one of the case before, would otherwise still be there for
    // the case without a file.
    std::filesystem::remove(res / "dat/levels.jsn");
    if (c.file) writeRes("dat/levels.jsn", *c.file);
    EXPECT_FALSE(start()) << c.says;
    const std::string& problem = mgr_game().problem();
    EXPECT_NE(problem.find("res/dat/levels.jsn"), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_EQ(mgr_game().getTotalRound(), 0);
    EXPECT_EQ(mgr_game().getCurRoundObj(), nullptr);  // never a crash
  }
}

TEST_F(MgrGameTest, CatalogueInTheZzzFormAndBadEntriesReported) {
  // Level 2 is a text instead of a list: it still counts as a level but adds no rounds. The
  // 15-letter answer added to level 1 is left out too, so two levels and two rounds remain.
  Json levels = {{"1", levelOf(1, 2)}, {"2", "oops"}};
  levels["1"].push_back({{"answer", "ABCDEFGHIJKLMNO"}});
  writeRes("dat/levels.jsn", "zzz" + enc().encode(platform::dumpJson(levels)));
  ASSERT_TRUE(start());
  EXPECT_EQ(mgr_game().getTotalRound(), 2);
  EXPECT_EQ(mgr_game().gamelevelcount, 2);
  const auto lines = errorLines();
  const auto mentions = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != line.npos; });
  };
  EXPECT_TRUE(mentions("level 1, position 3: the answer has 15 letters"));
  EXPECT_TRUE(mentions("level 2: not a list of rounds"));
  EXPECT_FALSE(mentions("dat/percent.jsn")) << "10 entries are plenty for 2 rounds";
}

// The beat table is read for the first figure once a round is done, not at start-up; one that is
// missing, broken or short for the catalogue is said once, and the figure is what the table holds
// (0 for none).
TEST_F(MgrGameTest, BeatTableIsReadForTheFirstFigureAndItsProblemSaidOnce) {
  // The figure is a percentage: with round 2 current one round is done, so the first table entry
  // counts, and 0.25 gives 25.
  struct Case {
    std::optional<std::string> file;
    const char* says;
    double figure;  // after the first of two rounds
  } cases[] = {
      {std::nullopt, "cannot read the beat table", 0},
      {"[0.25", "parse error at line 1", 0},
      {R"({"1": 0.25})", "percent.jsn is not a list", 0},
      {"[0.25]", "percent.jsn\thas\t1\tentries for\t2\trounds", 25},
  };
  for (const auto& c : cases) {
    // Two rounds make the one-entry table of the last case too short, while its first entry can
    // still be used.
    writeLevelSizes({2});
    std::filesystem::remove(res / "dat/percent.jsn");
    if (c.file) writeRes("dat/percent.jsn", *c.file);
    ASSERT_TRUE(start()) << c.says;
    const auto said = [&] {
      const auto lines = errorLines();
      return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(c.says) != std::string::npos;
      });
    };
    // Round 1 has no completed round to look up, so the count of zero below shows that neither
    // start-up nor this call has touched the table.
    mgr_settings().set("round", 1);
    EXPECT_EQ(mgr_game().getBeat(), 0) << c.says;  // the first round: nothing beaten yet
    EXPECT_EQ(said(), 0) << c.says;
    mgr_settings().set("round", 2);
    EXPECT_EQ(mgr_game().getBeat(), c.figure) << c.says;
    // The second call must give the same figure without reporting the problem again, which the
    // count of one then checks.
    EXPECT_EQ(mgr_game().getBeat(), c.figure) << c.says;
    EXPECT_EQ(said(), 1) << c.says;
  }
}

TEST_F(MgrGameTest, DecoyAlphabetsComeFromTheConfiguration) {
  ASSERT_TRUE(start());
  EXPECT_EQ(mgr_game().letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(mgr_game().choice_letters, "");
  // The extra letter joins the alphabet only for an answer that contains it: the first word below
  // ends in it, the second does not have it.
  ASSERT_TRUE(start({{"guess_letters", "ابت"}, {"choice_letters", "ة"}}));
  EXPECT_EQ(mgr_game().getLetters("قطة"), "ابتة");
  EXPECT_EQ(mgr_game().getLetters("قط"), "ابت");
  ASSERT_TRUE(start({{"guess_letters", ""}}));  // empty is not set
  EXPECT_EQ(mgr_game().letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(mgr_game().key_count, 14);
  EXPECT_EQ(mgr_game().grid_count, 14);
  EXPECT_EQ(mgr_game().grid_col, 7);
}

// ---- Round objects ---------------------------------------------------------------------------

TEST_F(MgrGameTest, RoundNumbersMapToLevelsAndPositionsAndNothingPastTheLast) {
  // Level 1 holds rounds 1 to 10, level 2 rounds 11 to 22 and level 3 rounds 23 to 30. Round 31
  // still maps to a place, level 4 position 1, but no round object can be built there.
  writeLevelSizes({10, 12, 8});
  ASSERT_TRUE(start());
  EXPECT_EQ(mgr_game().getTotalRound(), 30);
  EXPECT_EQ(mgr_game().getLevelandRound(23), std::make_pair(3, 1));
  EXPECT_EQ(mgr_game().getLevelandRound(30), std::make_pair(3, 8));
  EXPECT_EQ(mgr_game().getLevelandRound(31), std::make_pair(4, 1));
  EXPECT_FALSE(mgr_game().newRoundObj(31));

  // Every round of level 2 is a different entry of level 2, each with its own pictures.
  std::set<int> seen;
  for (long long round = 11; round <= 22; ++round) {
    const auto roundObj = mgr_game().newRoundObj(round);
    ASSERT_TRUE(roundObj);
    EXPECT_EQ((*roundObj)["level"], 2);
    EXPECT_EQ((*roundObj)["roundofLevel"], round - 10);
    EXPECT_EQ((*roundObj)["round"], round);
    EXPECT_EQ((*roundObj)["v"], 1);
    // The index counts from 1 in the catalogue's own order, hence the minus one when it is used on
    // the list below. It differs from roundofLevel, which is the place in the shuffled order.
    const int index = (*roundObj)["indexofLevel"];
    seen.insert(index);
    EXPECT_EQ((*roundObj)["answer"], levelOf(2, 12)[index - 1]["answer"]);
    EXPECT_EQ((*roundObj)["imageFile"], "level/2/" + std::to_string(index) + ".jpg");
    EXPECT_EQ((*roundObj)["ftype"], ".jpg");  // entry members are copied
  }
  // Twelve rounds with twelve different indices mean that the shuffle neither repeats nor skips an
  // entry.
  EXPECT_EQ(seen.size(), 12u);
}

TEST_F(MgrGameTest, RoundObjectCarriesKeysRowsAndAnswerWithoutBlanks) {
  writeLevels(
      {{"1", Json::array({{{"answer", "ICE CREAM"}, {"ftype", ".png"}, {"desc", "Cold"}}})}});
  ASSERT_TRUE(start());
  const auto roundObj = mgr_game().newRoundObj(1);
  ASSERT_TRUE(roundObj);
  EXPECT_EQ((*roundObj)["answernospace"], "ICECREAM");
  EXPECT_EQ((*roundObj)["answerLayout"], Json::array({"ICE", "CREAM"}));
  EXPECT_EQ((*roundObj)["desc"], "Cold");
  EXPECT_EQ((*roundObj)["keys"].size(), 14u);
  // A multiset, because ICECREAM needs two C keys and two E keys. Each letter found is erased
  // through its iterator, which removes a single key; erasing by value would remove all equal ones
  // and fail on the second C.
  std::multiset<std::string> keys;
  for (const auto& [slot, letter] : (*roundObj)["keys"].items()) keys.insert(letter);
  for (const char letter : std::string("ICECREAM")) {
    auto it = keys.find(std::string(1, letter));
    ASSERT_NE(it, keys.end()) << letter;
    keys.erase(it);
  }
}

TEST_F(MgrGameTest, PictureNamesFollowTheGameType) {
  struct Case {
    std::string gametype;
    std::vector<std::string> names;
  };
  // The names are compared as a list, so they must stand here in the order in which the round
  // object yields its members. The "4pic" type keeps the plain picture besides its four parts.
  const std::vector<Case> cases = {
      {"", {"imageFile"}},
      {"emoji", {"imageFile"}},
      {"riddle", {}},
      {"zoomin", {"imageFile", "imageFileZoom"}},
      {"4pic", {"imageFile", "imageFilePic1", "imageFilePic2", "imageFilePic3", "imageFilePic4"}},
  };
  writeLevels({{"1", Json::array({{{"answer", "OWL"}, {"ftype", ".png"}}})}});
  for (const auto& c : cases) {
    ASSERT_TRUE(start({{"gametype", c.gametype}}));
    const auto roundObj = mgr_game().newRoundObj(1);
    ASSERT_TRUE(roundObj);
    std::vector<std::string> names;
    for (const auto& [key, value] : roundObj->items()) {
      if (key.starts_with("imageFile")) names.push_back(key);
    }
    EXPECT_EQ(names, c.names) << c.gametype;
  }
  ASSERT_TRUE(start({{"gametype", "4pic"}}));
  const auto roundObj = mgr_game().newRoundObj(1);
  EXPECT_EQ((*roundObj)["imageFilePic3"], "level/1/1_3.png");
  ASSERT_TRUE(start({{"gametype", "zoomin"}}));
  EXPECT_EQ((*mgr_game().newRoundObj(1))["imageFileZoom"], "level/1/1_f.png");
}

TEST_F(MgrGameTest, UnplayableEntriesNeverBecomeRoundsAndPicturesKeepTheirNumbers) {
  Json level = levelOf(1, 3);
  // The level now has four entries, of which 1, 3 and 4 can be played. Pictures go by these
  // catalogue numbers, so leaving entry 2 out must not renumber the ones after it.
  level.insert(level.begin() + 1, Json{{"ftype", ".jpg"}});  // position 2 has no answer
  writeLevels({{"1", level}, {"2", levelOf(2, 1)}});
  ASSERT_TRUE(start());
  EXPECT_EQ(mgr_game().getTotalRound(), 4);
  std::set<int> indices;
  for (long long round = 1; round <= 3; ++round) {
    const auto roundObj = mgr_game().newRoundObj(round);
    ASSERT_TRUE(roundObj);
    indices.insert((*roundObj)["indexofLevel"].get<int>());
    EXPECT_EQ((*roundObj)["imageFile"],
              "level/1/" + std::to_string((*roundObj)["indexofLevel"].get<int>()) + ".jpg");
  }
  EXPECT_EQ(indices, (std::set<int>{1, 3, 4}));
  // Three playable rounds in level 1 put round 4 at the start of level 2.
  EXPECT_EQ((*mgr_game().newRoundObj(4))["level"], 2);
}

// ---- Play order ------------------------------------------------------------------------------

TEST_F(MgrGameTest, PlayOrderIsAStoredShuffleThatSurvivesARestart) {
  writeLevelSizes({12, 12});
  ASSERT_TRUE(start());
  const Json order = mgr_game().getSeqofLevel(1);
  EXPECT_EQ(indicesOf(order), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(order.size(), 12u);
  const Json saved = savedSettings();
  EXPECT_EQ(saved["levelSeq"], order);
  EXPECT_EQ(saved["levelSeqLevel"], 1);
  ASSERT_TRUE(saved["rand"].is_number_integer());
  // The seed is drawn when no stored one exists, and is kept as a whole number from 0 to
  // 99,999,999.
  EXPECT_GE(saved["rand"].get<long long>(), 0);
  EXPECT_LE(saved["rand"].get<long long>(), 99'999'999);

  ASSERT_TRUE(start());  // restart of the application
  // The stored order is taken back as it is. A new shuffle of twelve entries would hardly ever
  // match it.
  EXPECT_EQ(mgr_game().getSeqofLevel(1), order);
  // The next level replaces the stored order.
  const Json second = mgr_game().getSeqofLevel(2);
  EXPECT_EQ(indicesOf(second).size(), 12u);
  EXPECT_EQ(savedSettings()["levelSeqLevel"], 2);
  EXPECT_EQ(savedSettings()["levelSeq"], second);
}

TEST_F(MgrGameTest, FirstShuffleRunsFromTheStoredSeed) {
  writeLevelSizes({12});
  writeDoc("settings.jsn", R"({"rand": 4242})");
  ASSERT_TRUE(start());
  const Json first = mgr_game().getSeqofLevel(1);
  // Writing the file anew also drops the order that the first run saved. Without this the second
  // run would hand back the stored order and prove nothing about the seed.
  writeDoc("settings.jsn", R"({"rand": 4242})");
  // With the clock moved, a shuffle that depended on the time as well as the seed could come out
  // differently.
  platform::loop().manualClock()->advanceWall(5000);  // another time of day
  ASSERT_TRUE(start());
  EXPECT_EQ(mgr_game().getSeqofLevel(1), first);
}

TEST_F(MgrGameTest, ALevelOfOneRoundAlwaysPlaysItsOnlyEntry) {
  writeLevelSizes({1});
  for (int seed : {1, 2, 3}) {
    // Each pass replaces the whole file, so the order comes from a shuffle with this seed and not
    // from the pass before.
    writeDoc("settings.jsn", platform::dumpJson(Json{{"rand", seed}}));
    ASSERT_TRUE(start());
    EXPECT_EQ(mgr_game().getSeqofLevel(1), (Json{{"1", 1}}));
  }
}

TEST_F(MgrGameTest, StoredOrderThatNoLongerFitsItsLevelIsShuffledAgain) {
  writeLevelSizes({4});
  // An order is kept only if its members are named exactly "1" to "4" and their values are whole
  // numbers of entries in the level. Each record here breaks one of these rules, and the last is
  // not an object at all.
  const std::vector<Json> stored = {
      Json{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}},  // the level shrank
      Json{{"1", 1}, {"2", 9}, {"3", 3}, {"4", 4}},                      // no entry 9
      Json{{"1", "x"}, {"2", 2}, {"3", 3}, {"4", 4}},
      Json{{"1", 1}, {"2", 2}, {"3", 3}, {"04", 4}},  // no position "4"
      Json{{"1", 1}, {"2", 2}, {"3", 3}, {"5", 4}},
      Json{{"0", 1}, {"2", 2}, {"3", 3}, {"4", 4}},
      Json{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 2.5}},
      Json("1,2,3,4"),
  };
  for (const auto& order : stored) {
    writeDoc("settings.jsn", platform::dumpJson(Json{{"levelSeq", order}, {"levelSeqLevel", 1}}));
    ASSERT_TRUE(start());
    EXPECT_EQ(indicesOf(mgr_game().getSeqofLevel(1)), (std::set<int>{1, 2, 3, 4})) << order;
    // The set above cannot tell a kept order with a misnamed position from a good one, since
    // {"04": 4} also yields entry 4. Building all four rounds checks that every position leads to
    // an entry.
    for (long long round = 1; round <= 4; ++round) EXPECT_TRUE(mgr_game().newRoundObj(round));
  }
}

TEST_F(MgrGameTest, StoredOrderThatFitsIsKeptWhateverTheOrderOfItsMembers) {
  writeLevelSizes({4});
  // 4.0 is stored as a fraction type but is a whole number, so it is accepted, unlike 2.5 in the
  // test before. Position "1" holds it, so round 1 plays entry 4.
  const Json order = {{"3", 1}, {"1", 4.0}, {"4", 2}, {"2", 3}};
  writeDoc("settings.jsn", platform::dumpJson(Json{{"levelSeq", order}, {"levelSeqLevel", 1}}));
  ASSERT_TRUE(start());
  EXPECT_EQ(mgr_game().getSeqofLevel(1), order);
  const auto first = mgr_game().newRoundObj(1);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["indexofLevel"], 4);
}

// ---- Current round ---------------------------------------------------------------------------

TEST_F(MgrGameTest, CurrentRoundIsCachedStoredAndKeepsItsKeysAcrossRestarts) {
  ASSERT_TRUE(start());
  mgr_settings().set("round", 5);  // level 2, position 2
  const Json* roundObj = mgr_game().getCurRoundObj();
  ASSERT_NE(roundObj, nullptr);
  EXPECT_EQ((*roundObj)["level"], 2);
  // The addresses are compared, not the contents: a second call must not build the round again.
  EXPECT_EQ(mgr_game().getCurRoundObj(), roundObj);  // the cached object itself
  EXPECT_EQ(savedSettings()["roundObj"], *roundObj);
  // A copy, because the pointer leads to the model's own object, which does not outlast the
  // restart below.
  const Json built = *roundObj;

  ASSERT_TRUE(start());
  const Json* again = mgr_game().getCurRoundObj();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ((*again)["answer"], built["answer"]);
  EXPECT_EQ((*again)["keys"], built["keys"]);

  // The stored pad is what comes back, not a new draw that happens to match: here the same keys
  // moved one slot on.
  Json stored = savedSettings()["roundObj"];
  Json moved = Json::object();
  for (int slot = 1; slot <= 14; ++slot) {
    // Slot 1 takes the key of slot 2, slot 13 that of slot 14, and slot 14 wraps round to slot 1.
    // The letters stay the same, so the pad can still spell the answer and must be accepted.
    moved[std::to_string(slot)] = built["keys"][std::to_string(slot % 14 + 1)];
  }
  stored["keys"] = moved;
  mgr_settings().set("roundObj", stored);
  // The restart empties the cache. Without it the model could answer from the object it already
  // holds and never look at the changed record.
  ASSERT_TRUE(start());
  EXPECT_EQ((*mgr_game().getCurRoundObj())["keys"], moved);

  // The catalogue changed under the stored round: its answer differs, so the pad is new.
  Json levels = {{"1", levelOf(1, 3)}, {"2", levelOf(9, 4)}, {"3", levelOf(3, 3)}};
  // The level sizes stay 3, 4 and 3, so round 5 is still level 2, position 2. Only the answers of
  // level 2 are different.
  writeLevels(levels);
  ASSERT_TRUE(start());
  const Json* changed = mgr_game().getCurRoundObj();
  ASSERT_NE(changed, nullptr);
  EXPECT_NE((*changed)["keys"], moved);
  EXPECT_EQ(savedSettings()["roundObj"]["answer"], (*changed)["answer"]);
}

TEST_F(MgrGameTest, NewRoundNumberBuildsANewObjectAndAllDoneGivesNothing) {
  ASSERT_TRUE(start());
  // Copied out of the cache, since the next call replaces the cached object.
  const Json first = *mgr_game().getCurRoundObj();
  mgr_settings().set("round", 2);
  const Json* next = mgr_game().getCurRoundObj();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ((*next)["round"], 2);
  EXPECT_NE((*next)["answer"], first["answer"]);
  // Past the last round the stored object is removed as well, so no finished round is left behind
  // to be restored.
  mgr_settings().set("round", 11);
  EXPECT_EQ(mgr_game().getCurRoundObj(), nullptr);
  EXPECT_FALSE(savedSettings().contains("roundObj"));
}

TEST_F(MgrGameTest, RoundSettingOfTheWrongTypeReadsAsTheFirstRound) {
  for (const Json& round : {Json("five"), Json(0), Json(-3), Json::array({2})}) {
    writeDoc("settings.jsn", platform::dumpJson(Json{{"round", round}}));
    ASSERT_TRUE(start());
    const Json* roundObj = mgr_game().getCurRoundObj();
    ASSERT_NE(roundObj, nullptr) << round;
    EXPECT_EQ((*roundObj)["round"], 1) << round;
  }
}

TEST_F(MgrGameTest, RoundSettingBeyondAnyWholeNumberIsPastTheLastRound) {
  // Both values exceed the largest 64-bit integer, about 9.2e18, and converting such a double
  // directly is undefined in C++. They must count as a very late round, not wrap to a negative one
  // and read as round 1.
  for (const double round : {1e19, 1e300}) {
    writeDoc("settings.jsn", platform::dumpJson(Json{{"round", round}}));
    ASSERT_TRUE(start());
    EXPECT_EQ(mgr_game().getCurRoundObj(), nullptr) << round;
    EXPECT_EQ(mgr_game().getBeat(), 99) << round;  // the last entry of the table
  }
}

TEST_F(MgrGameTest, StoredKeyPadOfTheWrongShapeOrThatCannotSpellTheAnswerIsNotTakenBack) {
  ASSERT_TRUE(start());
  Json stored = *mgr_game().getCurRoundObj();
  // Of the wrong shape, or a pad the answer cannot be spelled with: fourteen empty keys, or keys
  // that lack one of its letters.
  Json lacking = stored["keys"];
  // Replaces every key that shows the answer's first letter, decoys included, so no spare copy can
  // stand in for it. The pad keeps fourteen keys and fails only on spelling.
  for (auto& [slot, letter] : lacking.items()) {
    if (letter == stored["answernospace"].get<std::string>().substr(0, 1)) letter = "#";
  }
  // In order: not an object, one key only, keys of two letters, empty keys, and a missing letter.
  // Each must lead to a newly drawn pad of fourteen.
  for (const Json& keys :
       {Json("ABC"), Json{{"1", "A"}}, Json(padOf("AB")), Json(padOf("")), lacking}) {
    stored["keys"] = keys;
    mgr_settings().set("roundObj", stored);
    ASSERT_TRUE(start());
    EXPECT_EQ((*mgr_game().getCurRoundObj())["keys"].size(), 14u) << keys;
    EXPECT_NE((*mgr_game().getCurRoundObj())["keys"], keys);
  }
  stored.erase("keys");  // a record of the same round without any key pad
  mgr_settings().set("roundObj", stored);
  ASSERT_TRUE(start());
  EXPECT_EQ((*mgr_game().getCurRoundObj())["keys"].size(), 14u);
}

// ---- Hint state ------------------------------------------------------------------------------

TEST_F(MgrGameTest, StoredHintStateOfAnotherAnswerGivesAFreshRecordUntilTheFirstSave) {
  ASSERT_TRUE(start());
  // The round number matches the current round and only the answer differs, so it is the answer
  // that decides whether the hints still apply.
  const Json old = {{"round", 1}, {"answer", "OTHER"}, {"keys_remove", {3}}, {"grid_reveal", {1}}};
  mgr_settings().set("roundData", old);
  const Json* roundObj = mgr_game().getCurRoundObj();
  Json record = mgr_game().loadCurRoundData();
  EXPECT_EQ(record, (Json{{"round", 1},
                          {"answer", (*roundObj)["answer"]},
                          {"keys_remove", Json::array()},
                          {"grid_reveal", Json::array()}}));
  // Loading writes nothing here: the outdated record stays on disk until saveCurRoundData replaces
  // it.
  EXPECT_EQ(savedSettings()["roundData"], old);

  record["keys_remove"].push_back(4);
  mgr_game().saveCurRoundData(record);
  EXPECT_EQ(savedSettings()["roundData"], record);
  ASSERT_TRUE(start());
  mgr_game().getCurRoundObj();
  EXPECT_EQ(mgr_game().loadCurRoundData(), record);  // survives a restart of the application
}

TEST_F(MgrGameTest, OlderTextFormIsMigratedOnceAndRemoved) {
  writeLevels({{"1", Json::array({{{"answer", "TOAST"}, {"ftype", ".jpg"}}})}});
  ASSERT_TRUE(start());
  Json roundObj = *mgr_game().getCurRoundObj();
  // A fixed pad makes the migrated slots predictable. TOAST uses slots 1, 3, 4, 5 and 7, so the
  // first keys it does not need are 2, 6 and 8.
  roundObj["keys"] =
      Json{{"1", "T"}, {"2", "X"}, {"3", "O"},  {"4", "T"},  {"5", "A"},  {"6", "B"},  {"7", "S"},
           {"8", "C"}, {"9", "D"}, {"10", "E"}, {"11", "F"}, {"12", "G"}, {"13", "H"}, {"14", "I"}};
  // Stored so that the restart in each case below takes this pad back instead of drawing one.
  mgr_settings().set("roundObj", roundObj);

  struct Case {
    std::string name;
    Json older;
    Json removed, revealed;
  };
  // Of the removed keys only their number is carried over: three old slots, 14, 13 and 12, become
  // the first three unneeded ones, 2, 6 and 8. Of the revealed cells 2 stays and 9 is dropped, as
  // the answer has five letters. Text for another round, or that cannot be read, gives empty
  // lists.
  const std::vector<Case> cases = {
      {"this round", R"({"round":1,"keys_remove":[14,13,12],"grid_reveal":[2,9]})", {2, 6, 8}, {2}},
      {"another round", R"({"round":2,"keys_remove":[1],"grid_reveal":[1]})", Json::array(),
       Json::array()},
      {"not JSON", "{round:", Json::array(), Json::array()},
      {"not a text", Json{{"round", 1}}, Json::array(), Json::array()},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(start());
    mgr_game().getCurRoundObj();
    // Clears the record that the case before saved, which fits this same round, so that loading
    // has to turn to the older form.
    mgr_settings().set("roundData", nullptr);
    mgr_settings().set("rounddata", c.older);
    const Json record = mgr_game().loadCurRoundData();
    EXPECT_EQ(record["keys_remove"], c.removed) << c.name;
    EXPECT_EQ(record["grid_reveal"], c.revealed) << c.name;
    EXPECT_EQ(record["answer"], "TOAST") << c.name;
    const Json saved = savedSettings();
    // The older member goes even when nothing in it could be used, so the migration is not tried
    // again. Unlike a merely fresh record, the result is written at once.
    EXPECT_FALSE(saved.contains("rounddata")) << c.name;
    EXPECT_EQ(saved["roundData"], record) << c.name;
  }
}

TEST_F(MgrGameTest, RecordWithoutListsGetsEmptyOnes) {
  ASSERT_TRUE(start());
  const Json* roundObj = mgr_game().getCurRoundObj();
  // One list is missing and the other is a text. The answer matches, so the record is accepted and
  // only its lists are repaired.
  mgr_settings().set("roundData",
                     Json{{"round", 1}, {"answer", (*roundObj)["answer"]}, {"grid_reveal", "3"}});
  const Json record = mgr_game().loadCurRoundData();
  EXPECT_EQ(record["keys_remove"], Json::array());
  EXPECT_EQ(record["grid_reveal"], Json::array());
  mgr_settings().set("roundData", "not a record");
  EXPECT_EQ(mgr_game().loadCurRoundData()["answer"], (*roundObj)["answer"]);
}

TEST_F(MgrGameTest, ResetRestartsProgressAndKeepsHintsAndPreferences) {
  ASSERT_TRUE(start());
  mgr_settings().set("round", 6);
  mgr_settings().set("remove", 7);
  mgr_settings().set("maxlevel", 2);
  mgr_settings().set("notification", false);
  // Fills the stored seed, play order and round object, so that the reset has something to remove.
  mgr_game().getCurRoundObj();
  Json record = mgr_game().loadCurRoundData();
  record["grid_reveal"].push_back(1);
  mgr_game().saveCurRoundData(record);

  mgr_game().reset();
  const Json saved = savedSettings();
  EXPECT_EQ(saved["round"], 1);
  // No level has the number 0, so the next request for a play order cannot match the stored level
  // and shuffles anew.
  EXPECT_EQ(saved["levelSeqLevel"], 0);
  for (const char* key : {"rand", "levelSeq", "roundObj", "rounddata"}) {
    EXPECT_FALSE(saved.contains(key)) << key;
  }
  // The emptied record carries no answer, because the answer of round 1 is not known until the new
  // shuffle has been made.
  EXPECT_EQ(saved["roundData"],
            (Json{{"round", 1}, {"keys_remove", Json::array()}, {"grid_reveal", Json::array()}}));
  EXPECT_EQ(saved["remove"], 7);
  EXPECT_EQ(saved["maxlevel"], 2);
  EXPECT_EQ(saved["notification"], false);

  // The next round object starts a new shuffle from a new seed.
  const Json* roundObj = mgr_game().getCurRoundObj();
  ASSERT_NE(roundObj, nullptr);
  EXPECT_EQ((*roundObj)["round"], 1);
  EXPECT_TRUE(savedSettings()["rand"].is_number());
  EXPECT_EQ(savedSettings()["levelSeqLevel"], 1);
}

// ---- Texts -----------------------------------------------------------------------------------

TEST_F(MgrGameTest, BeatFigureFollowsTheCompletedRounds) {
  // 10 rounds; the table 0.1, 0.2, 0.4, ... 0.99.
  writeLevelSizes({10});
  ASSERT_TRUE(start());
  struct Case {
    Json round;
    double low, high;
  };
  // The current round is not yet done, so round 2 counts one completed round and reads 0.1 as 10.
  // Round 3 reads 0.2, but the figure may lie between 15 and 30, the points halfway to its
  // neighbours 10 and 40. From round 11 on the last entry, 0.99, holds.
  const std::vector<Case> cases = {
      {1, 0, 0}, {2, 10, 10}, {3, 15, 30}, {11, 99, 99}, {500, 99, 99},
  };
  for (const auto& c : cases) {
    mgr_settings().set("round", c.round);
    // The figure for the same round may vary from visit to visit, so the bounds are checked
    // repeatedly.
    for (int visit = 0; visit < 20; ++visit) {
      const double beat = mgr_game().getBeat();
      EXPECT_GE(beat, c.low) << c.round;
      EXPECT_LE(beat, c.high) << c.round;
    }
  }
}

TEST_F(MgrGameTest, RoundTextShowsTheBlankPatternLetterCountAndKeys) {
  writeLevels({{"1", Json::array({{{"answer", "ICE CREAM"}, {"riddle", "Cold and sweet"}}})}});
  ASSERT_TRUE(start());
  Json roundObj = *mgr_game().getCurRoundObj();
  roundObj["keys"] = Json{{"1", "I"}, {"2", "C"}, {"3", "E"}};
  // Each letter becomes an underscore and a blank, and the blank between the words stays, which
  // makes the gap two blanks wide. The count, 8, leaves that blank out.
  EXPECT_EQ(mgr_game().getRoundText(roundObj), "_ _ _  _ _ _ _ _ |8|I C E");

  ASSERT_TRUE(start({{"lang", "arabic"}}));
  roundObj["answer"] = "قطة و";
  // For Arabic the pattern is reversed to read from the right: the one-letter second word comes
  // first on the left, then the three letters of the first word.
  EXPECT_EQ(mgr_game().getRoundText(roundObj), "_  _ _ _ |4|I C E");

  ASSERT_TRUE(start({{"gametype", "riddle"}}));
  EXPECT_EQ(mgr_game().getRoundText(roundObj), "Cold and sweet");
}

TEST_F(MgrGameTest, RemindersComeOneAndTwoDaysAfterTheLastRoundShown) {
  ASSERT_TRUE(start({{"notification", true}}));
  const std::string answer = (*mgr_game().getCurRoundObj())["answer"];
  mgr_game().makeNotification();
  mgr_game().makeNotification();  // each round shown replaces the pending pair
  auto pending = platform::notifications().pending();
  ASSERT_EQ(pending.size(), 2u);
  // Delays are in seconds: 24 hours is 86400 and 48 hours is 172800. The debug setting below
  // shortens them to 5 and 10 minutes.
  EXPECT_EQ(pending[0].delaySeconds, 86400);
  EXPECT_EQ(pending[0].text, "Starts with " + answer.substr(0, 1));
  EXPECT_EQ(pending[0].sound, "alarm.caf");
  EXPECT_EQ(pending[1].delaySeconds, 172800);
  EXPECT_EQ(pending[1].text, "It was " + answer);

  ASSERT_TRUE(start({{"notification", true}, {"debugnotification", true}}));
  mgr_game().makeNotification();
  pending = platform::notifications().pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].delaySeconds, 300);
  EXPECT_EQ(pending[1].delaySeconds, 600);
}

TEST_F(MgrGameTest, RemindersSwitchedOffLeavePendingOnesAndNoRoundCancelsOnly) {
  ASSERT_TRUE(start({{"notification", true}}));
  // A marker planted by hand: whether it survives tells a call that did nothing from one that
  // cancelled first.
  platform::notifications().schedule(10, "earlier", "alarm.caf");
  mgr_settings().set("notification", false);
  mgr_game().makeNotification();
  ASSERT_EQ(platform::notifications().pending().size(), 1u);
  EXPECT_EQ(platform::notifications().pending()[0].text, "earlier");

  ASSERT_TRUE(start({{"notification", false}}));
  // The player's setting is on again, so only the configuration holds the reminders back. Both
  // must allow them.
  mgr_settings().set("notification", true);
  mgr_game().makeNotification();
  EXPECT_EQ(platform::notifications().pending().size(), 1u);

  ASSERT_TRUE(start({{"notification", true}}));
  // With both switches on but no round left, the pending reminder is cancelled and none takes its
  // place.
  mgr_settings().set("round", 99);
  mgr_game().makeNotification();
  EXPECT_TRUE(platform::notifications().pending().empty());
}

TEST_F(MgrGameTest, ArabicNumbersUseTheConfiguredNumberLetters) {
  // The letters are listed from 1 to 9 with 0 last, so the digit 0 takes the tenth character, not
  // the first.
  ASSERT_TRUE(start({{"number_letters", "١٢٣٤٥٦٧٨٩٠"}}));
  // The decimal point becomes a comma, and the digits keep their order.
  EXPECT_EQ(mgr_game().convertNumsToArabicNumber(45.5), "٤٥,٥");
  EXPECT_EQ(mgr_game().convertNumsToArabicNumber(10), "١٠");
  EXPECT_EQ(MgrGame::convertNumsToArabic(13, "ordinal"), "الثالث عشر");
  EXPECT_EQ(MgrGame::convertNumsToArabic(0, "cardinal"), "صفر");
  // Zero has a cardinal word but no ordinal, which is told by an empty optional rather than an
  // empty text.
  EXPECT_EQ(MgrGame::convertNumsToArabic(0, "ordinal"), std::nullopt);
  // Works by characters, not bytes: each of these letters takes two bytes in UTF-8 but yields one
  // underscore. The result is reversed, as in the round text.
  EXPECT_EQ(MgrGame::utf8gusb("قطة و", "_ "), "_  _ _ _ ");
}

}  // namespace
