// The remembered window place: what a good file gives back, and every kind of bad file ignored.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/window_place.h"

namespace {

using namespace platform;

// Encodes places to text, decodes them against a fixed desktop of two displays, and fits window
// boxes into usable areas. Decoding ends in one of three ways here: a whole place, a place that
// lost its frame or position, or no place and a reason in problem. The displays meet at x = 1920,
// and the right one ends at y = 1024, 56 pixels above the left one's bottom, which the off-screen
// cases rely on.
const std::vector<DisplayArea> kDisplays = {{"left", 0, 0, 1920, 1080},
                                            {"right", 1920, 0, 1280, 1024}};

TEST(WindowPlace, AGoodPlaceComesBackAsItWasWritten) {
  WindowPlace place{100, 50, 480, 852, true, "right", FrameExtents{1, 2, 22, 5}};
  std::string problem;
  const auto read = decodeWindowPlace(encodeWindowPlace(place), kDisplays, problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_TRUE(problem.empty());
  EXPECT_EQ(read->x, 100);
  EXPECT_EQ(read->y, 50);
  EXPECT_EQ(read->width, 480);
  EXPECT_EQ(read->height, 852);
  EXPECT_TRUE(read->fullscreen);
  EXPECT_EQ(read->display, "right");
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(read->frame, (FrameExtents{1, 2, 22, 5}));
}

// The frames have a negative side, a side of 4000, a side as text, a missing side, and an array
// for an object. One bad side drops all four.
TEST(WindowPlace, AFrameThatCannotBeIsDroppedAndThePlaceKept) {
  const char* frames[] = {
      R"("frame": {"left": -1, "right": 1, "top": 22, "bottom": 5})",
      R"("frame": {"left": 1, "right": 1, "top": 4000, "bottom": 5})",
      R"("frame": {"left": 1, "right": 1, "top": "22", "bottom": 5})",
      R"("frame": {"left": 1, "right": 1, "top": 22})",
      R"("frame": [1, 1, 22, 5])",
  };
  for (const char* frame : frames) {
    const std::string text =
        std::string(R"({"x": 10, "y": 20, "width": 400, "height": 700, )") + frame + "}";
    std::string problem;
    const auto read = decodeWindowPlace(text, kDisplays, problem);
    ASSERT_TRUE(read) << frame << ": " << problem;
    EXPECT_FALSE(read->frame) << frame;
    EXPECT_EQ(read->y, 20) << frame;
  }
}

// 9000000000 is valid JSON but exceeds a 32-bit int. The last text has sound sizes and fails only
// because its display is not in kDisplays.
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
    std::string problem;
    EXPECT_FALSE(decodeWindowPlace(c.text, kDisplays, problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

// The window is 400 by 700 and may straddle displays: from x = 1800 it reaches 2200. By contrast,
// 3300 is past the right edge at 3200, y = -900 ends at -200, and (2000, 1030) is under the right
// display, though the left one reaches 1080.
TEST(WindowPlace, APlaceOffEveryDisplayKeepsItsSizeButNotItsPosition) {
  struct Case {
    const char* what;
    int x, y;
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
    EXPECT_EQ(read->x.has_value(), c.kept) << c.what;
    // A dropped position is reported although decoding succeeds, so a non-empty problem alone does
    // not mean there is no place.
    EXPECT_EQ(problem.empty(), c.kept) << c.what;
    EXPECT_EQ(read->width, 400) << c.what;
  }
}

TEST(FittedWindow, TheFrameFitsTheUsableAreaAsLargeAsItAllowsCentred) {
  struct Case {
    const char* what;
    DisplayArea usable;
    FrameExtents frame;
  } cases[] = {
      {"a 768-pixel screen under openbox", {"", 0, 0, 1024, 768}, {1, 1, 22, 5}},
      {"a 1000-pixel screen under openbox", {"", 0, 0, 1280, 1000}, {1, 1, 22, 5}},
      {"a panel at the top", {"", 0, 32, 1920, 1048}, {4, 4, 30, 4}},
      {"a second display to the right", {"", 1920, 0, 1280, 1024}, {1, 1, 22, 5}},
      {"no frame", {"", 0, 0, 800, 600}, {}},
      {"a display too narrow for the full height", {"", 0, 0, 400, 1000}, {10, 10, 22, 5}},
  };
  const double aspect = 640.0 / 1136;
  for (const auto& c : cases) {
    // The box excludes the frame, which is added back below. At 768 pixels high, 22 + 5 leaves 741
    // for the window and a width near 417; in the 400-wide area 380 remain across, so the height
    // shrinks to about 674.
    const WindowBox box = fittedWindow(c.usable, c.frame, aspect);
    const int frameLeft = box.x - c.frame.left;
    const int frameTop = box.y - c.frame.top;
    const int frameRight = box.x + box.width + c.frame.right;
    const int frameBottom = box.y + box.height + c.frame.bottom;
    EXPECT_GE(frameLeft, c.usable.x) << c.what;
    EXPECT_GE(frameTop, c.usable.y) << c.what;
    EXPECT_LE(frameRight, c.usable.x + c.usable.width) << c.what;
    EXPECT_LE(frameBottom, c.usable.y + c.usable.height) << c.what;
    // As large as the area allows: it touches both edges in one direction.
    const bool fillsHeight = frameTop == c.usable.y && frameBottom == c.usable.y + c.usable.height;
    const bool fillsWidth = frameLeft == c.usable.x && frameRight == c.usable.x + c.usable.width;
    EXPECT_TRUE(fillsHeight || fillsWidth) << c.what;
    // Centred: the gaps on opposite sides differ by at most the pixel that cannot be split.
    EXPECT_LE(std::abs((frameLeft - c.usable.x) - (c.usable.x + c.usable.width - frameRight)), 1)
        << c.what;
    EXPECT_LE(std::abs((frameTop - c.usable.y) - (c.usable.y + c.usable.height - frameBottom)), 1)
        << c.what;
    // Whole pixels cannot hit the ratio exactly: one pixel of width at height 741 shifts it by
    // about 0.0013.
    EXPECT_NEAR(static_cast<double>(box.width) / box.height, aspect, 0.005) << c.what;
  }
}

}  // namespace
