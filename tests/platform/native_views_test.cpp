/*
 * Drives the alert, the activity indicator and the vibration through simulated touches and time,
 * and checks what the user would see and what reaches the content below. A large block under
 * everything counts the touches that get through, so a count of 0 means the view on top blocked
 * them. Most steps change some state, let the driver run for a few ticks so that views and
 * callbacks catch up, and then look up the views by id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_test_support.h"
#include "engine_fixture.h"
#include "platform/display/font_library.h"
#include "platform/display/group.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/input/input.h"
#include "platform/native/activity_indicator.h"
#include "platform/native/alert.h"
#include "platform/native/native_views.h"
#include "platform/native/vibration.h"
#include "platform/services/service_log.h"
#include "platform/testing/driver.h"

namespace {

using namespace platform;

class NativeViews : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::useTestFonts();
    below = stage().add<enginetest::Block>(2000, 2000);
    // Counts each touch event that arrives, whatever its phase, which is why the tests that expect
    // exactly 1 send a Began without an Ended.
    below->onTouch = [this](const TouchEvent&) {
      ++touchesBelow;
      return true;
    };
  }
  Driver driver;
  std::shared_ptr<enginetest::Block> below;
  int touchesBelow = 0;
};

TEST_F(NativeViews, TheTopAlertTakesEveryTouchAndIsAnsweredByItsButtons) {
  std::vector<int> answers;
  // The added 10 tells the two alerts apart in one list: button 1 of "First" is noted as 11,
  // button 3 of "Second" as 3.
  alerts().show("First", "below", {"One"}, [&](int i) { answers.push_back(10 + i); });
  alerts().show("Second", "on top", {"A", "B", "C"}, [&](int i) { answers.push_back(i); });
  driver.wait(40);
  input().touch(TouchPhase::Began, {5, 5});
  input().touch(TouchPhase::Ended, {5, 5});
  EXPECT_EQ(touchesBelow, 0);

  // Only "Second" has a third button, so finding it also shows that the alert shown last is the
  // one drawn.
  ASSERT_TRUE(driver.tap("alert_btn3").ok());
  EXPECT_TRUE(answers.empty());  // delivered on the next tick, never inside the tap
  driver.wait(40);
  EXPECT_EQ(answers, (std::vector<int>{3}));
  ASSERT_NE(alerts().top(), nullptr);
  EXPECT_EQ(alerts().top()->title, "First");
  EXPECT_FALSE(Driver::findVisible("alert_btn3"));  // the view follows the stack

  ASSERT_TRUE(driver.tap("alert_btn1").ok());
  driver.wait(40);
  EXPECT_EQ(answers, (std::vector<int>{3, 11}));
  EXPECT_FALSE(Driver::findVisible("alert_btn1"));
  input().touch(TouchPhase::Began, {5, 5}, 2);
  EXPECT_EQ(touchesBelow, 1);  // nothing blocks any more
}

TEST_F(NativeViews, TheDefaultButtonIsDrawnBoldOnATintAndTheOthersPlain) {
  const auto asked = alerts().show("Start again?", "All progress is lost.", {"Restart", "Cancel"});
  alerts().setDefaultButton(asked, 2);
  driver.wait(40);
  // Expects the button's background as child 0 and its label as child 1. A child of another type
  // gives "" or -1, which fails the comparisons below instead of crashing. EXPECT is used because
  // ASSERT can't stand in a lambda that returns a value.
  auto looks = [](const char* id) {
    auto button = std::dynamic_pointer_cast<Group>(Driver::findVisible(id));
    EXPECT_TRUE(button) << id;
    if (!button) return std::pair<std::string, double>{};
    const auto& parts = button->children();
    auto area = std::dynamic_pointer_cast<Rect>(parts.at(0));
    auto label = std::dynamic_pointer_cast<Text>(parts.at(1));
    return std::pair<std::string, double>{label ? label->font : "", area ? area->fill.a : -1};
  };
  const auto [restartFont, restartTint] = looks("alert_btn1");
  const auto [cancelFont, cancelTint] = looks("alert_btn2");
  EXPECT_EQ(cancelFont, kSystemFontBold);
  EXPECT_GT(cancelTint, 0);
  EXPECT_EQ(restartFont, kSystemFont);
  EXPECT_EQ(restartTint, 0);
}

TEST_F(NativeViews, APressThatLeavesTheButtonAnswersNothing) {
  int answers = 0;
  alerts().show("Sure?", "", {"No", "Yes"}, [&](int) { ++answers; });
  // Brings the views in line with the alerts at once, so the button can be found without running a
  // tick first.
  syncNativeViews();
  const auto button = Driver::findVisible("alert_btn2");
  ASSERT_TRUE(button);
  const Bounds box = button->contentBounds();
  input().touch(TouchPhase::Began, {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
  // Ends the touch 200 left of the button's edge and 300 past its yMin, outside on both axes.
  input().touch(TouchPhase::Ended, {box.xMin - 200, box.yMin - 300});
  // Longer than the 40 ms in which the tapped buttons above deliver their answers, so a count of 0
  // means no answer and not one still to come.
  driver.wait(100);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(alerts().open());
}

TEST_F(NativeViews, TheActivityIndicatorBlocksTouchesWhileShown) {
  activityIndicator().show();
  driver.wait(40);
  EXPECT_TRUE(Driver::findVisible("activity_indicator"));
  input().touch(TouchPhase::Began, {100, 100});
  EXPECT_EQ(touchesBelow, 0);
  activityIndicator().hide();
  driver.wait(40);
  input().touch(TouchPhase::Began, {100, 100}, 1);
  EXPECT_EQ(touchesBelow, 1);
}

TEST_F(NativeViews, VibrationIsRecordedAndShakesTheWindowBriefly) {
  driver.wait(1000);
  vibrate();
  ASSERT_EQ(serviceLog().entries("vibrations").size(), 1u);
  EXPECT_EQ(serviceLog().entries("vibrations")[0]["timeMs"], 1000);
  bool moved = false;
  // The shake covers a half-open span: an offset exists from 1000 up to, but not at, 1000 +
  // kShakeMs, which the last check asks for.
  for (std::int64_t t = 1000; t < 1000 + Vibration::kShakeMs; t += 10) {
    const auto offset = vibration().shakeOffset(t);
    ASSERT_TRUE(offset) << t;
    EXPECT_LE(std::abs(offset->x), Vibration::kShakePixels);
    // Single steps may have an offset of 0 on the way from side to side; one that differs is
    // enough.
    moved = moved || offset->x != 0;
  }
  EXPECT_TRUE(moved);
  EXPECT_FALSE(vibration().shakeOffset(1000 + Vibration::kShakeMs));
}

}  // namespace
