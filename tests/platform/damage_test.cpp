#include "platform/render/damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Damage;
using platform::DrawItem;
using platform::PixelBox;

constexpr PixelBox kLeft{0, 0, 10, 10};
constexpr PixelBox kMiddle{5, 5, 20, 20};
constexpr PixelBox kRight{50, 0, 60, 10};
constexpr PixelBox kFar{100, 100, 110, 120};

struct Case {
  const char* name;
  std::vector<DrawItem> before;
  std::vector<DrawItem> now;
  Damage expected;
};

class DamageBetween : public testing::TestWithParam<Case> {};

TEST_P(DamageBetween, CoversWhatChanged) {
  const Case& c = GetParam();
  EXPECT_EQ(platform::damageBetween(c.before, c.now), c.expected);
}

const Damage kNone{Damage::Kind::None, {}};
const Damage kWhole{Damage::Kind::Whole, {}};
Damage area(PixelBox box) {
  return {Damage::Kind::Area, box};
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DamageBetween,
    testing::Values(
        Case{"unchanged", {{1, kLeft}, {2, kRight}}, {{1, kLeft}, {2, kRight}}, kNone},
        Case{"bothEmpty", {}, {}, kNone},
        // A moved draw is a new draw where it went and an old one where it was.
        Case{"moved", {{1, kLeft}, {2, kRight}}, {{1, kLeft}, {3, kFar}}, area({50, 0, 110, 120})},
        Case{
            "removed", {{1, kLeft}, {2, kRight}, {3, kFar}}, {{1, kLeft}, {3, kFar}}, area(kRight)},
        Case{"added", {{1, kLeft}}, {{1, kLeft}, {2, kRight}}, area(kRight)},
        // One of two identical draws removed: the multiset notices it.
        Case{"duplicateRemoved",
             {{1, kLeft}, {1, kLeft}, {2, kRight}},
             {{1, kLeft}, {2, kRight}},
             area(kLeft)},
        // Overlapping draws swapped: what shows where they overlap changed.
        Case{"reordered", {{1, kLeft}, {2, kMiddle}}, {{2, kMiddle}, {1, kLeft}}, kWhole},
        // A picture to keep whole that the area touches takes the area over all of it, and
        // what that then touches in turn.
        Case{"growsOverKeptWhole",
             {{1, kLeft}, {5, {8, 8, 60, 12}, true}, {6, {55, 11, 70, 30}, true}},
             {{2, kLeft}, {5, {8, 8, 60, 12}, true}, {6, {55, 11, 70, 30}, true}},
             area({0, 0, 70, 30})},
        Case{"keptWholeElsewhere",
             {{1, kLeft}, {5, kFar, true}},
             {{2, kLeft}, {5, kFar, true}},
             area(kLeft)}),
    [](const testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

TEST(PixelBox, AddsAndIntersects) {
  PixelBox box;
  box.add({});
  EXPECT_TRUE(box.empty());
  box.add(kLeft);
  EXPECT_EQ(box, kLeft);
  box.add(kRight);
  EXPECT_EQ(box, (PixelBox{0, 0, 60, 10}));
  EXPECT_TRUE(kLeft.intersects(kMiddle));
  EXPECT_FALSE(kLeft.intersects(kRight));
  // Touching edges share no pixel.
  EXPECT_FALSE(kLeft.intersects(PixelBox{10, 0, 20, 10}));
}

// Frames drawn without being shown add up to what the next shown frame must show.
TEST(Damage, AddsUpTheFramesNotShown) {
  const Damage& none = kNone;
  const Damage& whole = kWhole;
  const struct {
    const char* name;
    Damage earlier, later, sum;
  } cases[] = {
      {"nothing, then an area", none, area(kLeft), area(kLeft)},
      {"an area, then nothing", area(kLeft), none, area(kLeft)},
      {"two areas", area(kLeft), area(kRight), area({0, 0, 60, 10})},
      {"an area, then everything", area(kLeft), whole, whole},
      {"everything, then an area", whole, area(kLeft), whole},
      {"nothing twice", none, none, none},
  };
  for (const auto& c : cases) {
    Damage sum = c.earlier;
    sum.add(c.later);
    EXPECT_EQ(sum, c.sum) << c.name;
  }
}

}  // namespace
