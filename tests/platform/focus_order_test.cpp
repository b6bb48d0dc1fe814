// The order Tab follows over the buttons on screen and where the arrow keys take the focus.
#include "platform/input/focus_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/display/group.h"

namespace {

using namespace platform;

FocusTarget at(std::string id, double left, double top, double width = 80, double height = 80,
               std::shared_ptr<const DisplayObject> group = nullptr) {
  Bounds box;
  box.add(Point{left, top});
  box.add(Point{left + width, top + height});
  return {std::move(id), box, std::move(group)};
}

std::vector<std::string> ids(const std::vector<FocusTarget>& targets) {
  std::vector<std::string> out;
  for (const auto& t : targets) out.push_back(t.id);
  return out;
}

struct OrderCase {
  const char* name;
  std::vector<FocusTarget> targets;
  bool rightToLeft;
  std::vector<std::string> expected;
};

class ReadingOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrder, GoesRowByRowInTheBuildsDirection) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(ids(inReadingOrder(c.targets, c.rightToLeft)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOrder,
    testing::Values(OrderCase{"rows_from_the_top_each_from_the_left",
                              {at("d", 100, 200), at("b", 100, 0), at("c", 0, 200), at("a", 0, 0)},
                              false,
                              {"a", "b", "c", "d"}},
                    OrderCase{"mirrored_rows_go_from_the_right",
                              {at("d", 100, 200), at("b", 100, 0), at("c", 0, 200), at("a", 0, 0)},
                              true,
                              {"b", "a", "d", "c"}},
                    // A big button and a small one beside it a little lower are one row (the guess
                    // screen's share button and its hint button).
                    OrderCase{"a_lower_small_button_beside_a_tall_one_is_in_its_row",
                              {at("small", 0, 30, 60, 60), at("tall", 200, 0, 110, 110)},
                              false,
                              {"small", "tall"}},
                    // Two rows of keys that touch by a few pixels stay two rows.
                    OrderCase{
                        "touching_rows_stay_apart",
                        {at("k8", 0, 92, 90, 96), at("k2", 86, 0, 90, 96), at("k1", 0, 0, 90, 96)},
                        false,
                        {"k1", "k2", "k8"}},
                    OrderCase{"nothing_to_order", {}, false, {}}),
    [](const auto& row) { return std::string(row.param.name); });

struct MoveCase {
  const char* name;
  std::string from;
  FocusDirection direction;
  std::string expected;  // "" for no move
};

// A pad of two rows of three keys (k1 k2 k3 / k4 k5 k6, touching by 4 pixels) in a group, with a
// button above its left end and one far to its right, outside it; `missing` keys are used up.
std::vector<FocusTarget> padScreen(const std::vector<std::string>& missing) {
  static const auto pad = std::make_shared<Group>();
  std::vector<FocusTarget> targets{at("above", 10, 0, 84, 84), at("aside", 600, 200, 84, 84)};
  for (int k = 0; k < 6; ++k) {
    const std::string id = std::string("k").append(std::to_string(k + 1));
    if (std::find(missing.begin(), missing.end(), id) != missing.end()) continue;
    targets.push_back(at(id, 17 + 86.0 * (k % 3), 300 + 92.0 * (k / 3), 90, 96, pad));
  }
  return targets;
}

class SpatialMove : public testing::TestWithParam<MoveCase> {};

TEST_P(SpatialMove, FollowsThePadsGridAndLeavesItAtItsEdges) {
  const MoveCase& c = GetParam();
  const auto targets = padScreen({"k1"});
  const auto from = std::find_if(targets.begin(), targets.end(),
                                 [&](const FocusTarget& t) { return t.id == c.from; });
  ASSERT_NE(from, targets.end());
  const auto next =
      nearestInDirection(targets, static_cast<std::size_t>(from - targets.begin()), c.direction);
  EXPECT_EQ(next ? targets[*next].id : "", c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialMove,
    testing::Values(
        MoveCase{"right_along_the_row", "k2", FocusDirection::Right, "k3"},
        MoveCase{"left_along_the_row", "k6", FocusDirection::Left, "k5"},
        MoveCase{"down_a_column", "k2", FocusDirection::Down, "k5"},
        MoveCase{"up_a_column", "k6", FocusDirection::Up, "k3"},
        // k1 is used: up from k4 stays on the pad, on the nearest key up there.
        MoveCase{"up_past_a_used_key_stays_on_the_pad", "k4", FocusDirection::Up, "k2"},
        MoveCase{"off_the_top_edge_to_the_button_above", "k2", FocusDirection::Up, "above"},
        MoveCase{"off_the_right_edge_to_the_button_there", "k3", FocusDirection::Right, "aside"},
        MoveCase{"off_the_bottom_rows_end_to_the_button_there", "k6", FocusDirection::Right,
                 "aside"},
        MoveCase{"back_onto_the_pad", "above", FocusDirection::Down, "k4"},
        MoveCase{"nothing_that_way", "k4", FocusDirection::Left, ""},
        MoveCase{"nothing_below_the_bottom_row", "k5", FocusDirection::Down, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SpatialMoveStart, AnIndexOutOfRangeMovesNowhere) {
  const auto targets = padScreen({});
  EXPECT_FALSE(nearestInDirection(targets, targets.size(), FocusDirection::Down));
}

}  // namespace
