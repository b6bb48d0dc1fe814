// The focus ring over real buttons on the stage and in an alert: where it starts, what Tab and
// the arrows visit, that Return and Space press exactly as a tap does, and that a touch hides it.
#include "platform/input/focus_ring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "button_screen_fixture.h"
#include "platform/display/group.h"
#include "platform/native/alert.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"
#include "platform/widget/button.h"

namespace {

using namespace platform;

class Ring : public enginetest::ButtonScreenTest {
 protected:
  // ASSERT_TRUE in a void helper returns from the helper only, so a failed key is reported by name
  // and the test body still goes on.
  void press(const std::string& key) { ASSERT_TRUE(driver->key(key).ok()) << key; }
  // Gives an empty string while the ring is hidden, which is how the tests tell hidden from shown.
  std::string focus() { return focusRing().focusedId(); }
};

// The buttons are added as c, b, a, so the order they were made in cannot pass for reading order.
// The first Tab only shows the ring on a; the next three visit b, c and a again, and Shift+Tab
// from a wraps back to c.
TEST_F(Ring, TabShowsTheRingOnTheStartThenStepsInReadingOrderBothWaysAndWraps) {
  button("c", 10, 200);
  button("b", 200, 10);
  button("a", 10, 10);
  EXPECT_EQ(focus(), "") << "hidden until a navigation key";
  press("Tab");
  EXPECT_EQ(focus(), "a");
  std::vector<std::string> visited;
  for (int i = 0; i < 3; ++i) {
    press("Tab");
    visited.push_back(focus());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"b", "c", "a"}));
  press("Shift+Tab");
  EXPECT_EQ(focus(), "c");
  EXPECT_TRUE(pressed.empty()) << "moving presses nothing";
}

// The chosen start b is not the first in reading order, so the hook must have been asked. The
// first Down shows the ring without moving it; only the following Left and Down step, to a and
// then to c.
TEST_F(Ring, TheStartIsWhatTheGameChoosesAndTheFirstArrowOnlyShowsIt) {
  button("a", 10, 10);
  button("b", 200, 10);
  button("c", 10, 200);
  focusRing().chooseStart = [](const std::vector<FocusTarget>&) { return std::string("b"); };
  press("Down");
  EXPECT_EQ(focus(), "b");
  press("Left");
  EXPECT_EQ(focus(), "a");
  press("Down");
  EXPECT_EQ(focus(), "c");
}

TEST_F(Ring, SkipsWhatATapCouldNotPress) {
  button("shown", 10, 10);
  button("disabled", 200, 10)->setEnabled(false);
  button("hidden", 400, 10)->visible = false;
  button("covered", 10, 200);
  // Something that takes touches over the last one, as a popup's blocker does.
  auto cover = std::make_shared<enginetest::Block>(300, 100);
  // Blocks are placed by their centre: 300 × 100 at (150, 225) spans x 0 to 300 and y 175 to 275.
  // That takes in the place of the last button and leaves the row at y 10 clear.
  cover->x = 150;
  cover->y = 225;
  // Returning true claims the touch; with false it would pass through to the button below, which
  // could then be pressed.
  cover->onTouch = [](const TouchEvent&) { return true; };
  stage().insert(cover);
  std::vector<std::string> found;
  // The targets are read with no key pressed, so the list does not depend on the ring being shown.
  for (const auto& target : focusRing().targets()) found.push_back(target.id);
  EXPECT_EQ(found, std::vector<std::string>{"shown"});
}

struct PressCase {
  const char* name;
  const char* key;
};

// Ring is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second testing::Test base.
class RingPress : public Ring, public testing::WithParamInterface<PressCase> {};

// Two Tabs put the ring on b, which is not the start, so a press that ignored the focus would
// show. An empty `heard()` means the ring used the key up.
TEST_P(RingPress, PressesTheFocusedButtonOnceAndNothingElseHearsTheKey) {
  button("a", 10, 10);
  button("b", 200, 10);
  press("Tab");
  press("Tab");
  press(GetParam().key);
  EXPECT_EQ(pressed, std::vector<std::string>{"b"});
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(focus(), "b") << "the ring stays where it was";
}

INSTANTIATE_TEST_SUITE_P(Keys, RingPress,
                         testing::Values(PressCase{"return", "Return"},
                                         PressCase{"space", "Space"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The counterpart of RingPress: with no ring shown the same key presses no button and reaches the
// screen as Enter.
TEST_F(Ring, WhileHiddenReturnGoesOnToTheScreenAsBefore) {
  button("a", 10, 10);
  press("Return");
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(heard(), std::vector<KeyKind>{KeyKind::Enter});
}

TEST_F(Ring, ATouchHidesTheRingUntilTheNextNavigationKey) {
  button("a", 10, 10);
  button("b", 200, 10);
  press("Tab");
  press("Tab");
  ASSERT_TRUE(driver->tap("a").ok());
  EXPECT_EQ(focus(), "");
  EXPECT_FALSE(focusRing().layer().visible);
  press("Return");
  EXPECT_EQ(pressed, std::vector<std::string>{"a"}) << "only the tap pressed";
  // This Tab shows the ring on the remembered b; it neither goes back to the start a nor steps on
  // from b.
  press("Tab");
  EXPECT_EQ(focus(), "b") << "it comes back where it was";
}

TEST_F(Ring, TheRingIsDrawnAroundTheFocusedButton) {
  auto b = button("b", 200, 10);
  press("Tab");
  const Group& layer = focusRing().layer();
  ASSERT_TRUE(layer.visible);
  // Both boxes are in content coordinates, so they compare directly. The strict comparisons ask
  // for a ring outside the button on all four sides without fixing its margin.
  const Bounds ring = layer.children().front()->contentBounds();
  const Bounds box = b->contentBounds();
  EXPECT_LT(ring.xMin, box.xMin);
  EXPECT_LT(ring.yMin, box.yMin);
  EXPECT_GT(ring.xMax, box.xMax);
  EXPECT_GT(ring.yMax, box.yMax);
}

TEST_F(Ring, AUsedButtonHandsTheFocusToItsNearestNeighbourInItsGroup) {
  auto pad = std::make_shared<Group>();
  stage().insert(pad);
  button("outside", 10, 10);
  std::vector<std::shared_ptr<widget::Button>> keys;
  for (int k = 0; k < 3; ++k) {
    keys.push_back(button(std::string("k").append(std::to_string(k + 1)), 10 + 130.0 * k, 200));
    // The keys go into a group of their own while "outside" stays out of it, which lets the test
    // tell a neighbour in the group from any other button.
    pad->insert(keys.back());
  }
  focusRing().chooseStart = [](const std::vector<FocusTarget>&) { return std::string("outside"); };
  press("Tab");
  press("Down");
  press("Right");
  ASSERT_EQ(focus(), "k2");
  // No key is pressed between hiding a button and reading the focus, so the lookup itself has to
  // notice that the focused button is gone.
  keys[1]->visible = false;  // the key went into the grid
  // k1 at x 10 and k3 at x 270 are both 130 away from k2 at x 140, so either is a right answer.
  EXPECT_TRUE(focus() == "k1" || focus() == "k3") << focus();
  keys[0]->visible = false;
  keys[2]->visible = false;
  EXPECT_EQ(focus(), "outside") << "with the group empty, focus goes to the start";
}

TEST_F(Ring, AnAlertTakesTheRingStartingOnItsSafeAnswer) {
  button("below", 10, 10);
  std::vector<int> answers;
  const AlertId id =
      alerts().show("Restart?", "", {"Restart", "Cancel"}, [&](int i) { answers.push_back(i); });
  // Answers count from 1, so 2 is Cancel: the ring starts on "alert_btn2" and the callback
  // receives 2.
  alerts().setDefaultButton(id, 2);
  press("Tab");
  EXPECT_EQ(focus(), "alert_btn2");
  press("Shift+Tab");
  EXPECT_EQ(focus(), "alert_btn1");
  // Shift+Tab left the ring on Restart; this Tab brings it back to Cancel before Return answers.
  press("Tab");
  press("Return");
  // Lets the answer arrive and the alert go before the focus is read again on the screen below.
  driver->wait(40);
  EXPECT_EQ(answers, std::vector<int>{2});
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(focus(), "below") << "back on the screen once the alert has gone";
}

}  // namespace
