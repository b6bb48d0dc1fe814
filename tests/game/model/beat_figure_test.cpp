/*
 * Checks how a percentage is taken from a table of fractions by the number of completed rounds.
 * None completed gives 0, one gives the first entry, and all or more give the last. In between,
 * the figure is drawn at random from a band around the entry.
 */
#include <gtest/gtest.h>

#include "game/model/beat_figure.h"

namespace {

TEST(BeatFigure, EndsOfTheTable) {
  platform::Random random(1);
  const Json table = {0.1, 0.29, 0.4, 0.8};
  struct Case {
    long long completed;
    double figure;
  };
  // 4 rounds in the catalogue.
  const std::vector<Case> cases = {{0, 0}, {1, 10}, {4, 80}, {5, 80}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(beatFigure(table, c.completed, 4, random), c.figure) << c.completed;
  }
  // Cut, not rounded: 0.29 is 29 exactly, 0.12345 gives 12.34.
  EXPECT_DOUBLE_EQ(beatFigure(Json{0.29, 0.5}, 1, 2, random), 29);
  // 0.12349 is 12.349 percent, which rounding would turn into 12.35.
  EXPECT_DOUBLE_EQ(beatFigure(Json{0.12349, 0.5}, 1, 2, random), 12.34);
}

TEST(BeatFigure, StaysInTheBandBetweenTheMidpointsAndMoves) {
  platform::Random random(9);
  const Json table = {0.1, 0.2, 0.4};
  std::set<double> seen;
  // Two of three rounds completed picks 0.2, so the band runs from (0.1 + 0.2) / 2 to (0.2 + 0.4)
  // / 2, or 15 to 30 percent.
  for (int visit = 0; visit < 300; ++visit) {
    const double figure = beatFigure(table, 2, 3, random);
    EXPECT_GE(figure, 15);
    EXPECT_LE(figure, 30);
    seen.insert(figure);
  }
  EXPECT_GT(seen.size(), 20u);
  // The upper edge belongs to the band.
  EXPECT_EQ(*seen.rbegin(), 30);
}

TEST(BeatFigure, BadTablesNeverFail) {
  platform::Random random(2);
  struct Case {
    Json table;
    long long completed, total;
    double low, high;
  };
  const std::vector<Case> cases = {
      {Json(), 3, 10, 0, 0},
      {Json::object(), 3, 10, 0, 0},
      {Json::array(), 3, 10, 0, 0},
      {Json{0.5}, 3, 10, 50, 50},        // shorter than the catalogue: the last entry repeats
      {Json{0.2, 0.4}, 5, 10, 40, 40},   //
      {Json{"x", 7, -1}, 2, 10, 0, 50},  // non-numbers count as 0, others held to 0..1
  };
  for (const auto& c : cases) {
    const double figure = beatFigure(c.table, c.completed, c.total, random);
    EXPECT_GE(figure, c.low) << c.table;
    EXPECT_LE(figure, c.high) << c.table;
  }
}

}  // namespace
