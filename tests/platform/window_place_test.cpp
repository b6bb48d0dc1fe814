// The remembered window place: what a good file gives back, and every kind of bad file ignored.
#include <gtest/gtest.h>

#include "platform/backend/window_place.h"

namespace {

using namespace platform;

// The displays stand side by side: the left one spans x from 0 to 1920, the right one from 1920 to
// 3200. The right one is also shorter, ending at y 1024 instead of 1080.
const std::vector<DisplayArea> kDisplays = {{"left", 0, 0, 1920, 1080},
                                            {"right", 1920, 0, 1280, 1024}};

TEST(WindowPlace, AGoodPlaceComesBackAsItWasWritten) {
  WindowPlace place{100, 50, 480, 852, true, "right"};
  std::string problem;
  // The position lies on the left display while the name says "right". Both come back unchanged,
  // so they are not checked against each other.
  const auto read = decodeWindowPlace(encodeWindowPlace(place), kDisplays, problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_TRUE(problem.empty());
  EXPECT_EQ(read->x, 100);
  EXPECT_EQ(read->y, 50);
  EXPECT_EQ(read->width, 480);
  EXPECT_EQ(read->height, 852);
  EXPECT_TRUE(read->fullscreen);
  EXPECT_EQ(read->display, "right");
}

TEST(WindowPlace, BadFilesAreIgnoredWithAReason) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"truncated", R"({"x": 10, "y": 10, "width": 400, "hei)"},
      {"not JSON", "window please"},
      {"not an object", "[400, 700]"},
      {"no height", R"({"width": 400})"},
      {"sizes as text", R"({"width": "400", "height": "700"})"},
      {"negative size", R"({"width": -400, "height": 700})"},
      {"enormous size", R"({"width": 400, "height": 9000000000})"},
      {"fractional size", R"({"width": 400.5, "height": 700})"},
      {"a display that is gone", R"({"width": 400, "height": 700, "display": "projector"})"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a reason left by an earlier one cannot pass for this one.
    std::string problem;
    EXPECT_FALSE(decodeWindowPlace(c.text, kDisplays, problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

TEST(WindowPlace, APlaceOffEveryDisplayKeepsItsSizeButNotItsPosition) {
  struct Case {
    const char* what;
    int x, y;
    // A window that touches a display keeps its position, as the one from x 1800 to 2200 does. The
    // one at y -900 ends at -200, above both displays. The one at x 2000, y 1030 starts below the
    // right display and is already past the left one.
    bool kept;
  } cases[] = {
      {"on the left display", 10, 10, true},
      {"across both", 1800, 100, true},
      {"beyond the right one", 3300, 100, false},
      {"above everything", 100, -900, false},
      {"below the shorter display", 2000, 1030, false},
  };
  for (const auto& c : cases) {
    const std::string text = encodeWindowPlace({c.x, c.y, 400, 700, false, "left"});
    std::string problem;
    const auto read = decodeWindowPlace(text, kDisplays, problem);
    ASSERT_TRUE(read) << c.what;
    // Losing the position is no failure: the place is still returned with its size, x is empty and
    // the problem says why.
    EXPECT_EQ(read->x.has_value(), c.kept) << c.what;
    EXPECT_EQ(problem.empty(), c.kept) << c.what;
    EXPECT_EQ(read->width, 400) << c.what;
  }
}

}  // namespace
