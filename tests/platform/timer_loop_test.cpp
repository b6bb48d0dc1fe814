/*
 * Checks the loop that runs timers, posted callbacks and frame listeners, and that tells a backend
 * when it next has work. Each test gets its own Loop on a ManualClock, so time comes from
 * advance() and not from the machine, and exact times can be compared. Callbacks are registered
 * first, then advance() or tick() runs them, and the values they captured are checked. nextDueMs()
 * is the view from outside: a time on the loop's clock, or nothing when only an event can bring
 * work.
 */
#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/loop.h"

namespace {

using platform::Loop;
using platform::ManualClock;

class LoopTest : public testing::Test {
 protected:
  void SetUp() override { loop.reset(std::make_unique<ManualClock>()); }
  Loop loop;
};

TEST_F(LoopTest, TimersFireInDueOrderAndTiesInCreationOrder) {
  std::vector<int> fired;
  loop.timers().after(200, [&] { fired.push_back(3); });
  loop.timers().after(100, [&] { fired.push_back(1); });
  loop.timers().after(100, [&] { fired.push_back(2); });
  loop.advance(99);
  EXPECT_TRUE(fired.empty());
  // Takes the clock from 99 to 299, past both deadlines in one call, so the order must come from
  // the due times and not from the order of creation, in which the 200 ms timer is first.
  loop.advance(200);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST_F(LoopTest, RepeatingTimerCountsAndStopsAfterItsIterations) {
  std::vector<int> counts;
  loop.timers().every(
      50, [&](int count) { counts.push_back(count); }, 3);
  loop.advance(1000);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(loop.timers().pendingCount(), 0u);
}

TEST_F(LoopTest, CancelledAndOrphanedTimersNeverRun) {
  int runs = 0;
  auto id = loop.timers().after(10, [&] { ++runs; });
  EXPECT_TRUE(loop.timers().cancel(id));
  EXPECT_FALSE(loop.timers().cancel(id));

  auto owner = std::make_shared<int>(0);
  loop.timers().after(
      10, [&] { ++runs; }, std::weak_ptr<const void>(owner));
  // Drops the last reference before the timer is due. The loop holds only a weak pointer, finds it
  // expired and skips the callback.
  owner.reset();
  loop.advance(100);
  EXPECT_EQ(runs, 0);
}

TEST_F(LoopTest, ADelayOfNeverDoesNotWrapRoundAndFireAtOnce) {
  constexpr auto kNever = std::numeric_limits<std::int64_t>::max();
  // The clock must be past zero for this to test anything: 0 + kNever still fits in 64 bits, but
  // 1000 + kNever does not, and a wrapped sum would be negative and so long overdue.
  loop.advance(1000);
  int runs = 0;
  loop.timers().after(kNever, [&] { ++runs; });
  loop.timers().every(kNever, [&](int) { ++runs; });
  loop.advance(100);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(loop.timers().pendingCount(), 2u);
}

TEST_F(LoopTest, PostedCallbackRunsOnNextTickNotInsideTheCall) {
  int runs = 0;
  // A tick runs only what was posted before it began; otherwise a callback that posts itself again
  // would keep a single tick going for ever.
  loop.post([&] {
    ++runs;
    loop.post([&] { ++runs; });  // waits for the tick after
  });
  EXPECT_EQ(runs, 0);
  loop.tick();
  EXPECT_EQ(runs, 1);
  loop.tick();
  EXPECT_EQ(runs, 2);
}

TEST_F(LoopTest, APostWakesTheBackendUntilAFreshRun) {
  int wakes = 0;
  loop.setWake([&] { ++wakes; });
  loop.post([] {});
  loop.post([] {});
  EXPECT_EQ(wakes, 2);
  loop.reset(std::make_unique<ManualClock>());
  loop.post([] {});
  EXPECT_EQ(wakes, 2) << "the last run's backend is gone";
}

TEST_F(LoopTest, AdvanceRunsFramesAtThirtyPerSecond) {
  double total = 0;
  loop.onFrame([&](double dt) { total += dt; });
  loop.advance(1000);
  EXPECT_EQ(loop.frameCount(), 30u);
  EXPECT_NEAR(total, 1000.0, 1.0);
}

}  // namespace

namespace {

// When a backend may skip ticks: the loop tells the next time a tick has work.
TEST_F(LoopTest, NextDueTellsWhenATickHasWork) {
  struct Case {
    const char* name;
    std::function<void(Loop&)> arrange;
    std::optional<std::int64_t> dueIn;  // after the clock's time; nothing: only an event
  };
  const Case cases[] = {
      {"nothing at all", [](Loop&) {}, std::nullopt},
      {"a timer", [](Loop& l) { l.timers().after(500, [] {}); }, 500},
      {"the earliest of two timers",
       [](Loop& l) {
         l.timers().after(900, [] {});
         l.timers().after(40, [] {});
       },
       40},
      {"a cancelled timer", [](Loop& l) { l.timers().cancel(l.timers().after(500, [] {})); },
       std::nullopt},
      {"a posted callback", [](Loop& l) { l.post([] {}); }, 0},
      {"a frame listener that always wants frames", [](Loop& l) { l.onFrame([](double) {}); }, 0},
      {"an idle frame listener and a timer",
       [](Loop& l) {
         l.onFrame([](double) {}, [] { return false; });
         l.timers().after(250, [] {});
       },
       250},
      {"a busy frame listener", [](Loop& l) { l.onFrame([](double) {}, [] { return true; }); }, 0},
      {"a removed frame listener", [](Loop& l) { l.removeListener(l.onFrame([](double) {})); },
       std::nullopt},
  };
  for (const Case& c : cases) {
    // Drops the timers, posts and listeners of the previous case, which would otherwise give this
    // one an earlier due time.
    loop.reset(std::make_unique<ManualClock>());
    // Starting at 1000 tells a point in time from a delay: for the 500 ms timer the loop must
    // answer 1500, and a bare 500 would fail as -500.
    loop.advance(1000);
    c.arrange(loop);
    const auto due = loop.nextDueMs();
    ASSERT_EQ(due.has_value(), c.dueIn.has_value()) << c.name;
    if (due) {
      EXPECT_EQ(*due - loop.clock().millis(), *c.dueIn) << c.name;
    }
  }
}

TEST_F(LoopTest, NextDueFollowsTheWorkAsItIsDone) {
  bool busy = true;
  loop.onFrame([](double) {}, [&] { return busy; });
  loop.post([] {});
  loop.tick();
  EXPECT_EQ(loop.nextDueMs(), loop.clock().millis()) << "the listener still has work";
  busy = false;
  // No tick has run since the flag changed, so the listener must be asked afresh on each call and
  // its answer not kept.
  EXPECT_EQ(loop.nextDueMs(), std::nullopt);
  const auto timer = loop.timers().after(100, [] {});
  loop.advance(100);
  EXPECT_FALSE(loop.timers().pending(timer));
  EXPECT_EQ(loop.nextDueMs(), std::nullopt) << "the timer has fired";
}

}  // namespace
