#include "common/mgr_tui_geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace tui;

TEST(TuiGeometry, SizeModesAgainstTheParent) {
  const Size parent{640, 960};
  struct Case {
    SizeTriple size;
    std::optional<Size> expected;
  } cases[] = {
      {{30, 40, 0}, Size{30, 40}},     // absolute
      {{50, 25, 1}, Size{320, 240}},   // percent of the parent
      {{20, 10, 2}, Size{620, 950}},   // parent minus
      {{50, 100, 3}, Size{320, 100}},  // percent width, absolute height
      {{70, 50, 4}, Size{70, 480}},    // absolute width, percent height
      {kFullParent, Size{640, 960}},   // a node without a size fills its parent
      {{10, 10, 5}, std::nullopt},     // unknown modes give no size
      {{10, 10, -1}, std::nullopt},   {{10, 10, 1.5}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calcSize(c.size, parent), c.expected)
        << c.size.w << "," << c.size.h << " mode " << c.size.mode;
  }
}

TEST(TuiGeometry, PositionModesMeasureFromTheirCorner) {
  const Size parent{200, 100};
  struct Case {
    PosTriple pos;
    Point expected;
  } cases[] = {
      {{10, 20, 0}, {10, 80}},   // bottom-left, y upward
      {{10, 20, 1}, {10, 20}},   // top-left, y downward
      {{10, 20, 2}, {190, 20}},  // top-right
      {{10, 20, 3}, {190, 80}},  // bottom-right
      {{25, 30, 4}, {50, 70}},   // percentages from the bottom-left
      {{10, 20, 5}, {10, 80}},   // same as mode 0
      {{10, 20, 9}, {10, 20}},   // any other mode is top-left
      {{10, 20, -1}, {10, 20}},  // as is a missing one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calcPosition(c.pos, parent), c.expected) << "mode " << c.pos.mode;
  }
}

TEST(TuiGeometry, AnchorPointOfContainersAndCentredElements) {
  const Size box{200, 100};
  struct Case {
    OriginKind kind;
    Anchor anchor;
    Point expected;
  } cases[] = {
      {OriginKind::TopLeft, {0, 0}, {0, 100}},  // bottom-left corner
      {OriginKind::TopLeft, {0, 1}, {0, 0}},    // top-left corner
      {OriginKind::TopLeft, {0.5, 0.5}, {100, 50}}, {OriginKind::TopLeft, {1, 1}, {200, 0}},
      {OriginKind::Centre, {0, 0}, {-100, 50}},     {OriginKind::Centre, {0.5, 0.5}, {0, 0}},
      {OriginKind::Centre, {1, 1}, {100, -50}},     {OriginKind::Centre, {0.25, 0.75}, {-50, -25}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(referencePoint(c.kind, box, c.anchor), c.expected)
        << c.anchor.ax << "," << c.anchor.ay;
  }
}

// Where the element's box lands in the parent: the anchor point goes to the position.
platform::Bounds placedBox(OriginKind kind, Size box, Anchor anchor, PosTriple pos, Size parent) {
  const Point at = calcPosition(pos, parent);
  const Point ref = referencePoint(kind, box, anchor);
  const Point origin{at.x - ref.x, at.y - ref.y};
  const double left = kind == OriginKind::TopLeft ? origin.x : origin.x - box.width / 2;
  const double top = kind == OriginKind::TopLeft ? origin.y : origin.y - box.height / 2;
  return {left, top, left + box.width, top + box.height, true};
}

TEST(TuiGeometry, DefaultsAndCommonPlacementsLandOnTheRightCorner) {
  const Size parent{640, 960}, box{100, 50};
  for (OriginKind kind : {OriginKind::TopLeft, OriginKind::Centre}) {
    // No pos and no anchor: bottom-left corner on the parent's bottom-left corner.
    auto placed = placedBox(kind, box, Anchor{}, PosTriple{}, parent);
    EXPECT_DOUBLE_EQ(placed.xMin, 0);
    EXPECT_DOUBLE_EQ(placed.yMax, 960);
    // [0, 0, 1] with anchor [0, 1]: top-left on top-left.
    placed = placedBox(kind, box, {0, 1}, {0, 0, 1}, parent);
    EXPECT_DOUBLE_EQ(placed.xMin, 0);
    EXPECT_DOUBLE_EQ(placed.yMin, 0);
    // [50, 50, 4] with anchor [0.5, 0.5]: centred.
    placed = placedBox(kind, box, {0.5, 0.5}, {50, 50, 4}, parent);
    EXPECT_DOUBLE_EQ(placed.xMin, 270);
    EXPECT_DOUBLE_EQ(placed.yMin, 455);
  }
}

TEST(TuiGeometry, NineSliceOfAllZeroInsetsUsesThirds) {
  const Size image{90, 60};
  const Insets insets = resolveInsets(image, {});
  EXPECT_EQ(insets.left, 30);
  EXPECT_EQ(insets.right, 30);
  EXPECT_EQ(insets.top, 20);
  EXPECT_EQ(insets.bottom, 20);
  // Thirds round down.
  const Insets odd = resolveInsets({100, 50}, {0, 5, 0, 0});
  EXPECT_EQ(odd.left, 33);
  EXPECT_EQ(odd.top, 5);
  EXPECT_EQ(odd.bottom, 16);

  const auto pieces = nineSlicePieces(image, insets, {300, 100});
  EXPECT_EQ(pieces[4].field, "obj_cc");
  EXPECT_EQ(pieces[4].shown, (Size{240, 60}));
  for (int corner : {0, 2, 6, 8}) EXPECT_EQ(pieces[corner].shown, (Size{30, 20}));
}

TEST(TuiGeometry, NineSlicePiecesFollowTheTables) {
  // Unequal insets so that every column and row differs: l 10, t 20, r 30, b 40 on 100 x 120,
  // shown in a 200 x 300 box.
  const auto pieces = nineSlicePieces({100, 120}, {10, 20, 30, 40}, {200, 300});
  struct Expected {
    std::string_view field;
    PixelRect frame;
    Size shown;
    Point centre;
  } table[] = {
      {"obj_tl", {0, 0, 10, 20}, {10, 20}, {-95, -140}},
      {"obj_tc", {10, 0, 60, 20}, {160, 20}, {-10, -140}},
      {"obj_tr", {70, 0, 30, 20}, {30, 20}, {85, -140}},
      {"obj_cl", {0, 20, 10, 60}, {10, 240}, {-95, -10}},
      {"obj_cc", {10, 20, 60, 60}, {160, 240}, {-10, -10}},
      {"obj_cr", {70, 20, 30, 60}, {30, 240}, {85, -10}},
      {"obj_bl", {0, 80, 10, 40}, {10, 40}, {-95, 130}},
      {"obj_bc", {10, 80, 60, 40}, {160, 40}, {-10, 130}},
      {"obj_br", {70, 80, 30, 40}, {30, 40}, {85, 130}},
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(std::string(table[i].field));
    EXPECT_EQ(pieces[i].field, table[i].field);
    EXPECT_EQ(pieces[i].frame, table[i].frame);
    EXPECT_EQ(pieces[i].shown, table[i].shown);
    EXPECT_EQ(pieces[i].centre, table[i].centre);
  }
  // Together they tile the box from (-W/2, -H/2) to (W/2, H/2).
  platform::Bounds tiled;
  double area = 0;
  for (const auto& p : pieces) {
    tiled.add(Point{p.centre.x - p.shown.width / 2, p.centre.y - p.shown.height / 2});
    tiled.add(Point{p.centre.x + p.shown.width / 2, p.centre.y + p.shown.height / 2});
    area += p.shown.width * p.shown.height;
  }
  EXPECT_EQ(tiled.xMin, -100);
  EXPECT_EQ(tiled.yMax, 150);
  EXPECT_DOUBLE_EQ(area, 200 * 300);
}

TEST(TuiGeometry, NineSliceInABoxSmallerThanItsCornersShowsEmptyMiddles) {
  const auto pieces = nineSlicePieces({90, 60}, {30, 20, 30, 20}, {40, 30});
  EXPECT_EQ(pieces[4].shown, (Size{0, 0}));
  EXPECT_EQ(pieces[1].shown.width, 0);
  EXPECT_TRUE(insetsFit({90, 60}, {30, 20, 30, 20}));
  EXPECT_FALSE(insetsFit({90, 60}, {60, 20, 31, 20}));
  EXPECT_FALSE(insetsFit({90, 60}, {-1, 20, 30, 20}));
}

TEST(TuiGeometry, ReadersRefuseValuesOfTheWrongShape) {
  const Json node = Json::parse(R"({
    "pos": "top", "anchor": [0.5], "boxsize": [1e9, 10, 0], "contentsize": [10, 20, 1],
    "scale": [2, "x"], "alpha": "half", "id": 7, "touchable": 1, "good": [3, 4]
  })");
  Problems problems;
  EXPECT_EQ(readPosTriple(node, "pos", problems), std::nullopt);
  EXPECT_EQ(readAnchor(node, "anchor", problems), std::nullopt);
  // boxsize wins over contentsize even when it is broken: the node then has no usable size.
  EXPECT_EQ(readNodeSize(node, problems), std::nullopt);
  EXPECT_EQ(readNumbers(node, "scale", 2, 2, problems), std::nullopt);
  EXPECT_EQ(readNumber(node, "alpha", problems), std::nullopt);
  EXPECT_EQ(readText(node, "id", problems), std::nullopt);
  EXPECT_EQ(readFlag(node, "touchable", problems), std::nullopt);
  ASSERT_EQ(problems.size(), 7u);
  EXPECT_EQ(problems[0], "layout key 'pos' is \"top\", expected a list of 2 to 3 numbers");
  EXPECT_NE(problems[2].find("'boxsize'"), std::string::npos);

  problems.clear();
  // A long value is shortened by whole characters, whatever its script.
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
  readPosTriple(Json{{"pos", "x" + accents}}, "pos", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "layout key 'pos' is \"x" + accents.substr(0, 55 * 2) +
                             "..., expected a list of 2 to 3 numbers");

  problems.clear();
  // Absent keys are silent; good values come through; a size without its mode has no mode.
  EXPECT_EQ(readPosTriple(node, "missing", problems), std::nullopt);
  EXPECT_EQ(readPosTriple(node, "good", problems), (PosTriple{3, 4, -1}));
  EXPECT_EQ(readSizeTriple(node, "contentsize", problems), (SizeTriple{10, 20, 1}));
  EXPECT_EQ(calcSize(*readSizeTriple(node, "good", problems), {100, 100}), std::nullopt);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(readPosTriple(Json::array(), "pos", problems), std::nullopt);  // not even an object
  EXPECT_FALSE(sensibleSize({-1, 10}));
  EXPECT_FALSE(sensibleSize({10, kMaxUnits + 1}));
  EXPECT_TRUE(sensibleSize({0, kMaxUnits}));
}

}  // namespace
