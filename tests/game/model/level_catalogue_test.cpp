#include <gtest/gtest.h>

#include "game/model/level_catalogue.h"

namespace {

// Answers are the prefix and i % 5 + 1 letters A: round 1 is "RAA", round 4 "RAAAAA", round 5
// "RA". They repeat every five rounds, so they do not identify a round in a longer level.
Json levelOf(int rounds, const std::string& prefix = "R") {
  Json level = Json::array();
  for (int i = 1; i <= rounds; ++i) {
    level.push_back({{"answer", prefix + std::string(static_cast<std::size_t>(i % 5 + 1), 'A')}});
  }
  return level;
}

// The catalogue of a decoded document, read from its text as the game reads the file.
LevelCatalogue catalogueOf(const Json& levels) {
  auto read = LevelCatalogue::read(levels.dump());
  EXPECT_TRUE(read.has_value());
  return read ? std::move(*read) : LevelCatalogue();
}

TEST(LevelCatalogue, LevelAndPositionAcrossLevels) {
  const LevelCatalogue catalogue =
      catalogueOf(Json{{"1", levelOf(10)}, {"2", levelOf(12)}, {"3", levelOf(8)}});
  EXPECT_EQ(catalogue.levelCount(), 3);
  EXPECT_EQ(catalogue.totalRounds(), 30);
  struct Case {
    long long round;
    int level, position;
  };
  const std::vector<Case> cases = {{1, 1, 1},  {10, 1, 10}, {11, 2, 1}, {22, 2, 12},
                                   {23, 3, 1}, {30, 3, 8},  {31, 4, 1}, {500, 4, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue.levelAndRound(c.round), std::make_pair(c.level, c.position)) << c.round;
  }
  EXPECT_TRUE(catalogue.problems().empty());
}

TEST(LevelCatalogue, UnplayableEntriesAreLeftOutAndReported) {
  Json level1 = Json::array({
      {{"answer", "CAT"}},
      {{"answer", "ABCDEFGHIJKLMNO"}},  // 15 letters
      "not an entry",
      {{"desc", "no answer"}},
      {{"answer", 42}},
      {{"answer", "   "}},
      {{"answer", "X-RAY"}},
      {{"answer", "TAB\tHERE"}},
      {{"answer", "ABCDEFG HIJKLMN"}},  // 14 letters and a blank: fine
      {{"answer", "ÄÖÜÄÖÜÄÖÜÄÖÜÄÖ"}},   // 14 letters of two bytes each: fine
  });
  const LevelCatalogue catalogue = catalogueOf(
      Json{{"1", level1}, {"2", "not a list"}, {"3", Json::array()}, {"5", levelOf(2)}});
  EXPECT_EQ(catalogue.levelCount(), 4);
  EXPECT_EQ(catalogue.playable(1), (std::vector<int>{1, 9, 10}));
  EXPECT_EQ(catalogue.roundCount(2), 0);
  EXPECT_EQ(catalogue.roundCount(4), 0);  // "4" is missing ("5" does not count as level 4)
  EXPECT_EQ(catalogue.totalRounds(), 3);
  EXPECT_EQ(catalogue.levelAndRound(3), std::make_pair(1, 3));
  EXPECT_EQ(catalogue.levelAndRound(4), std::make_pair(5, 1));  // every level passed

  const std::vector<std::string> expected = {
      "level 1, position 2: the answer has 15 letters, more than 14 (round left out)",
      "level 1, position 3: the entry is not an object (round left out)",
      "level 1, position 4: no answer (round left out)",
      "level 1, position 5: no answer (round left out)",
      "level 1, position 6: the answer has no letters (round left out)",
      "level 1, position 7: the answer holds \"-\", which no cell shows (round left out)",
      "level 1, position 8: the answer holds a control character (round left out)",
      "level 2: not a list of rounds",
      "level 3: no rounds",
      "level 4: missing (levels must be numbered 1 to 4)",
  };
  EXPECT_EQ(catalogue.problems(), expected);
}

// Levels found by their names whatever their order in the file, empty levels skipped by the
// round numbers, and a copy that still finds its entries.
TEST(LevelCatalogue, RoundsSkipEmptyLevelsAndLevelsAreFoundInAnyOrder) {
  const LevelCatalogue original = catalogueOf(Json{{"3", levelOf(3, "C")},
                                                   {"1", levelOf(2, "A")},
                                                   {"2", Json::array()},
                                                   {"4", Json::array()},
                                                   {"5", levelOf(1, "E")}});
  const LevelCatalogue catalogue = original;
  EXPECT_EQ(catalogue.totalRounds(), 6);
  struct Case {
    long long round;
    int level, position;
  };
  const std::vector<Case> cases = {{0, 1, 1}, {2, 1, 2}, {3, 3, 1},
                                   {5, 3, 3}, {6, 5, 1}, {7, 6, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue.levelAndRound(c.round), std::make_pair(c.level, c.position)) << c.round;
  }
  EXPECT_EQ(catalogue.entry(1, 2)["answer"], "AAAA");
  EXPECT_EQ(catalogue.entry(3, 1)["answer"], "CAA");
  EXPECT_EQ(catalogue.entry(5, 1)["answer"], "EAA");
  EXPECT_TRUE(catalogue.entry(2, 1).is_null());
  EXPECT_TRUE(catalogue.entry(6, 1).is_null());
  EXPECT_TRUE(catalogue.entry(3, 4).is_null());
}

TEST(LevelCatalogue, NotAnObjectHasNoLevels) {
  for (const Json& levels : {Json(), Json::array({levelOf(3)}), Json("x")}) {
    const LevelCatalogue catalogue = catalogueOf(levels);
    EXPECT_EQ(catalogue.levelCount(), 0);
    EXPECT_EQ(catalogue.totalRounds(), 0);
    EXPECT_EQ(catalogue.levelAndRound(1), std::make_pair(1, 1));
    EXPECT_TRUE(catalogue.entry(1, 1).is_null());
  }
}

// Catalogue text as a studio writes it: levels are found by their names as the text is read (only
// "1", "2", ... name levels), a level written twice counts with its later list, problems come in
// level order whatever the order of the text, and each level is decoded when one of its entries
// is asked for, any number of times and in any order.
TEST(LevelCatalogue, ReadFromTextFindsLevelsByNameAndDecodesThemWhenAsked) {
  const std::string text = R"({
    "3": [{"answer": "SUN", "desc": "hot"}, {"answer": "A-B"}],
    "01": [{"answer": "NOT A LEVEL"}],
    "1": [{"answer": "OLD"}],
    "x": 5,
    "2": {"answer": "NOT A LIST"},
    "1": [{"answer": "CAT"}, 7, {"answer": "DOG", "ftype": ".png"}],
    "+4": []
  })";
  const auto catalogue = LevelCatalogue::read(text);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_TRUE(catalogue->isObject());
  EXPECT_EQ(catalogue->levelCount(), 6);  // six names: "1" counts once
  EXPECT_EQ(catalogue->playable(1), (std::vector<int>{1, 3}));
  EXPECT_EQ(catalogue->playable(3), (std::vector<int>{1}));
  const std::vector<std::string> expected = {
      "level 1, position 2: the entry is not an object (round left out)",
      "level 2: not a list of rounds",
      "level 3, position 2: the answer holds \"-\", which no cell shows (round left out)",
      "level 4: missing (levels must be numbered 1 to 6)",
      "level 5: missing (levels must be numbered 1 to 6)",
      "level 6: missing (levels must be numbered 1 to 6)",
  };
  EXPECT_EQ(catalogue->problems(), expected);

  struct Case {
    int level, index;
    const char* entry;  // "null" when there is none
  } cases[] = {
      {3, 1, R"({"answer":"SUN","desc":"hot"})"},
      {1, 3, R"({"answer":"DOG","ftype":".png"})"},
      {1, 1, R"({"answer":"CAT"})"},
      {3, 2, R"({"answer":"A-B"})"},  // unplayable, but there
      {2, 1, "null"},
      {1, 4, "null"},
      {7, 1, "null"},
      {3, 1, R"({"answer":"SUN","desc":"hot"})"},
  };
  const LevelCatalogue copy = *catalogue;
  for (const LevelCatalogue* each : {&catalogue.value(), &copy}) {
    for (const auto& c : cases) {
      EXPECT_EQ(each->entry(c.level, c.index).dump(), c.entry) << c.level << "/" << c.index;
    }
  }
  EXPECT_EQ(catalogue->level(1).size(), 3u);
  EXPECT_TRUE(catalogue->level(2).is_null());
}

TEST(LevelCatalogue, TextThatIsNotACatalogue) {
  platform::JsonProblem problem;
  EXPECT_FALSE(LevelCatalogue::read(R"({"1": [{"answer": "CAT"}], "2": [)", &problem));
  EXPECT_NE(problem.what.find("parse error"), std::string::npos) << problem.what;
  for (const char* text : {"[]", "\"1\"", "null"}) {
    const auto catalogue = LevelCatalogue::read(text, &problem);
    ASSERT_TRUE(catalogue.has_value()) << text;
    EXPECT_FALSE(catalogue->isObject()) << text;
    EXPECT_EQ(catalogue->levelCount(), 0) << text;
  }
}

}  // namespace
