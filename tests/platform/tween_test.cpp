/*
 * Runs tweens on stage objects and checks the values they pass through, their delays, easings,
 * cancelling and completion callbacks. Each test starts a tween through tweens(), lets frames run
 * with loop().advance and then reads the object's fields. Nothing moves between those calls, so
 * exact timing depends only on the frame grid. Several tests also check that a tween ends quietly
 * once its object has left the stage or been destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine_fixture.h"
#include "platform/display/group.h"
#include "platform/tween.h"

namespace {

using namespace platform;
using enginetest::Block;

class TweenTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    obj = stage().add<Block>(10, 10);
  }
  std::shared_ptr<Block> obj;
};

TEST_F(TweenTest, ToMovesOnlyTheNamedValuesOverItsTime) {
  obj->x = 100;
  obj->alpha = 1;
  obj->y = 7;
  tweens().to(obj, {.x = 200, .alpha = 0}, {.timeMs = 1000});
  loop().advance(500);
  // The tolerance of 4 units out of 100 stands for 40 ms, a little more than one frame.
  EXPECT_NEAR(obj->x, 150, 4);  // frames fall on a 30 fps grid
  EXPECT_NEAR(obj->alpha, 0.5, 0.04);
  // The total of 1100 ms is past the end, where the target is set exactly, so no tolerance is
  // needed.
  loop().advance(600);
  EXPECT_DOUBLE_EQ(obj->x, 200);
  EXPECT_DOUBLE_EQ(obj->alpha, 0);
  EXPECT_DOUBLE_EQ(obj->y, 7);
}

TEST_F(TweenTest, FromJumpsAtOnceAndReturns) {
  obj->xScale = obj->yScale = 1;
  obj->rotation = 30;
  // The given values are where the tween starts, and the values the object has now, 1 and 30,
  // become its targets. The jump happens inside the call, before any frame.
  tweens().from(obj, {.xScale = 0.5, .yScale = 0.5, .rotation = -360}, {.timeMs = 300});
  EXPECT_DOUBLE_EQ(obj->xScale, 0.5);
  EXPECT_DOUBLE_EQ(obj->rotation, -360);
  loop().advance(400);
  EXPECT_DOUBLE_EQ(obj->xScale, 1);
  EXPECT_DOUBLE_EQ(obj->rotation, 30);
}

TEST_F(TweenTest, DelayTakesStartValuesWhenTheTweenBegins) {
  obj->x = 0;
  bool done = false;
  tweens().to(obj, {.x = 100}, {.timeMs = 200, .delayMs = 400, .onComplete = [&] { done = true; }});
  loop().advance(300);
  obj->x = 50;  // moved by someone else before the tween starts
  // The delay ends at 400 ms and the start value is read then, so the tween runs from 50 to 100.
  // At 500 ms it is about half way, near 75, and it ends at 600 ms.
  loop().advance(200);
  EXPECT_GT(obj->x, 50);
  EXPECT_LT(obj->x, 100);
  EXPECT_FALSE(done);
  loop().advance(300);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(obj->x, 100);
}

TEST_F(TweenTest, EasingRemapsProgressAndTheDefaultIsLinear) {
  obj->x = 0;
  auto other = stage().add<Block>(10, 10);
  tweens().to(obj, {.x = 100}, {.timeMs = 1000});
  tweens().to(other, {.x = 100}, {.timeMs = 1000, .easing = *easingByName("inQuad")});
  loop().advance(500);
  const double linear = obj->x;
  // Both tweens advance on the same frames, so the linear one gives the exact progress wherever
  // the last frame fell. A linear 50 means the squared one stands at 25.
  EXPECT_NEAR(other->x, 100 * std::pow(linear / 100, 2), 0.001);
  for (auto name : easingNames()) {
    auto fn = *easingByName(name);
    // An easing has to begin at 0 and end at 1, or an object would jump at the start or miss its
    // target.
    EXPECT_NEAR(fn(0), 0, 1e-9) << name;
    EXPECT_NEAR(fn(1), 1, 1e-9) << name;
  }
  // An unknown name gives an empty result, so callers may dereference it only for names they know.
  EXPECT_FALSE(easingByName("wobbly"));
}

TEST_F(TweenTest, CancelByHandleOrByObjectStopsWhereItIs) {
  obj->x = 0;
  obj->y = 0;
  auto other = stage().add<Block>(10, 10);
  bool completed = false;
  const auto id =
      tweens().to(obj, {.x = 100}, {.timeMs = 1000, .onComplete = [&] { completed = true; }});
  tweens().to(obj, {.y = 100}, {.timeMs = 1000});
  tweens().to(other, {.y = 100}, {.timeMs = 1000});
  loop().advance(300);
  EXPECT_TRUE(tweens().cancel(id));
  EXPECT_FALSE(tweens().cancel(id));
  const double stoppedAt = obj->x;
  loop().advance(300);
  // The x tween is already gone, so one is left on this object. The tween of the other object runs
  // on to 100.
  EXPECT_EQ(tweens().cancelAll(*obj), 1);  // the y tween
  const double yStopped = obj->y;
  loop().advance(1000);
  EXPECT_DOUBLE_EQ(obj->x, stoppedAt);
  EXPECT_DOUBLE_EQ(obj->y, yStopped);
  EXPECT_DOUBLE_EQ(other->y, 100);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ATweenOfARemovedObjectDoesNothing) {
  int completions = 0;
  tweens().to(obj, {.x = 100}, {.timeMs = 100, .onComplete = [&] { ++completions; }});
  auto gone = std::make_shared<Block>(1, 1);
  tweens().to(gone, {.x = 100}, {.timeMs = 100, .onComplete = [&] { ++completions; }});
  // The two objects cover separate cases: one is alive but off the stage, the other no longer
  // exists because its tween did not keep it alive. Neither tween may complete, and both must
  // leave the running list.
  obj->removeSelf();  // still held here, but taken off the stage
  gone.reset();       // destroyed
  loop().advance(500);
  EXPECT_DOUBLE_EQ(obj->x, 0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, ADelayOfNeverKeepsTheObjectWhereItIs) {
  // With the clock past zero, adding the largest delay to it would overflow and could start the
  // tween at once.
  loop().advance(1000);
  obj->x = 5;
  tweens().to(obj, {.x = 100}, {.delayMs = std::numeric_limits<std::int64_t>::max()});
  loop().advance(1000);
  EXPECT_DOUBLE_EQ(obj->x, 5);
}

TEST_F(TweenTest, ATweenInsideAGroupTakenOffTheStageDoesNothing) {
  // A screen keeps a piece of its view after the view was thrown away.
  auto view = stage().add<Group>();
  auto tile = view->add<Block>(10, 10);
  int completions = 0;
  tweens().to(tile, {.x = 100}, {.timeMs = 100, .onComplete = [&] { ++completions; }});
  // Only the group is removed, not the tile, so the tween has to notice that a parent has left the
  // stage.
  view->removeSelf();
  loop().advance(500);
  EXPECT_DOUBLE_EQ(tile->x, 0);
  EXPECT_EQ(completions, 0);

  // One built off the stage is moved as before.
  auto offstage = std::make_shared<Group>();
  auto piece = offstage->add<Block>(10, 10);
  tweens().to(piece, {.x = 100}, {.timeMs = 100});
  loop().advance(500);
  EXPECT_DOUBLE_EQ(piece->x, 100);
}

TEST_F(TweenTest, OvershootingEasingsKeepOpacityInItsRange) {
  struct Case {
    const char* easing;
    double from, to;
  } cases[] = {{"inBack", 1, 0}, {"outBack", 0, 1}, {"outElastic", 0, 1}};
  for (const auto& c : cases) {
    obj->alpha = c.from;
    tweens().to(obj, {.alpha = c.to}, {.timeMs = 1000, .easing = *easingByName(c.easing)});
    // Each step of 34 ms holds at least one frame, and 31 steps make 1054 ms, enough to finish the
    // tween.
    for (int frame = 0; frame < 31; ++frame) {
      loop().advance(34);
      EXPECT_GE(obj->alpha, 0) << c.easing << " frame " << frame;
      EXPECT_LE(obj->alpha, 1) << c.easing << " frame " << frame;
    }
  }
}

TEST_F(TweenTest, CompletionRunsOnAFrameAndMayStartTheNextTween) {
  obj->x = 0;
  bool insideCall = true;
  int completions = 0;
  // Even with no duration the callback must wait for a frame. The flag stays true until the call
  // has returned, so a callback run inside it would fail the check.
  tweens().to(obj, {.x = 10}, {.timeMs = 0, .onComplete = [&] {
                                 EXPECT_FALSE(insideCall);
                                 ++completions;
                                 tweens().to(obj, {.x = 20}, {.timeMs = 100});
                               }});
  insideCall = false;
  loop().advance(34);
  EXPECT_EQ(completions, 1);
  // The tween started by the callback has not moved the object yet.
  EXPECT_DOUBLE_EQ(obj->x, 10);
  loop().advance(200);
  EXPECT_DOUBLE_EQ(obj->x, 20);
}

TEST_F(TweenTest, TimersTiedToAnObjectStopWithIt) {
  int fired = 0;
  loop().timers().every(
      100, [&](int) { ++fired; }, Timers::kForever, obj->weak());
  // The timer fires at 100 and 200 ms. After that both the stage and the test let go of the
  // object, and the weak reference ends the timer.
  loop().advance(250);
  obj->removeSelf();
  obj.reset();
  loop().advance(1000);
  EXPECT_EQ(fired, 2);
}

}  // namespace
