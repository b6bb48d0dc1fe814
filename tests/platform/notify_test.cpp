/*
 * Checks scheduled notifications on a manual clock, where time moves only when a test advances the
 * loop. A scheduled notification stays in pending() until its due time, then leaves it and is
 * handed to the presenter through the loop. The steps are also written to the shared service log,
 * which the tests read to check their order and contents.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/loop.h"
#include "platform/notify.h"
#include "platform/services/service_log.h"

namespace {

using platform::Notification;
using platform::Notifications;

class NotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh clock starts at 0, so a due time is simply the delay in milliseconds: 300 seconds
    // gives 300,000. The log is shared by the whole process and has to be emptied too.
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    platform::serviceLog().clear();
  }
  std::vector<Json> actions() const {
    std::vector<Json> out;
    for (const auto& e : platform::serviceLog().entries("notifications"))
      out.push_back(e["action"]);
    return out;
  }
};

TEST_F(NotifyTest, DueNotificationIsRecordedAndPresentedThroughTheLoop) {
  Notifications notes;
  std::vector<std::string> presented;
  notes.setPresenter([&](const Notification& n) { presented.push_back(n.text + "|" + n.sound); });
  notes.schedule(300, "Guess: P", "alarm.caf");
  notes.schedule(600, "It was PENGUIN", "alarm.caf");
  ASSERT_EQ(notes.pending().size(), 2u);
  EXPECT_EQ(notes.pending()[0].dueMs, 300'000);

  platform::loop().advance(299'000);
  EXPECT_TRUE(presented.empty());
  // 299,000 + 1,000 reaches the due time exactly; the extra 100 leaves room for the tick that
  // presents it.
  platform::loop().advance(1'000 + 100);  // due, then presented on the next tick
  EXPECT_EQ(presented, std::vector<std::string>{"Guess: P|alarm.caf"});
  EXPECT_EQ(notes.pending().size(), 1u);

  platform::loop().advance(300'000 + 100);
  EXPECT_EQ(presented.size(), 2u);
  EXPECT_TRUE(notes.pending().empty());

  const auto& log = platform::serviceLog().entries("notifications");
  // Two "schedule" entries followed by two "shown" ones, so index 2 is the first notification
  // shown.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], (Json{{"action", "schedule"},
                          {"id", 1},
                          {"delay", 300},
                          {"text", "Guess: P"},
                          {"sound", "alarm.caf"}}));
  EXPECT_EQ(log[2]["action"], "shown");
  EXPECT_EQ(log[2]["text"], "Guess: P");
}

TEST_F(NotifyTest, CancelAllStopsEveryPendingOne) {
  Notifications notes;
  int presented = 0;
  notes.setPresenter([&](const Notification&) { ++presented; });
  notes.schedule(1, "a", "alarm.caf");
  notes.schedule(2, "b", "alarm.caf");
  notes.cancelAll();
  EXPECT_TRUE(notes.pending().empty());
  // Cancelling drops only what was pending then; a later notification is still shown, and it is
  // the single one presented.
  notes.schedule(3, "c", "");
  platform::loop().advance(5'000);
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(actions(),
            (std::vector<Json>{"schedule", "schedule", "cancelAll", "schedule", "shown"}));
  EXPECT_EQ(platform::serviceLog().entries("notifications")[2]["cancelled"], 2);
}

TEST_F(NotifyTest, BadDelaysComeDueAtOnce) {
  Notifications notes;
  notes.schedule(-5, "negative", "");
  notes.schedule(std::nan(""), "nan", "");
  // The clock stands at 0, so a due time of 0 means now. A NaN must be caught before it is turned
  // into an integer, as that conversion is undefined.
  for (const auto& n : notes.pending()) EXPECT_EQ(n.dueMs, 0) << n.text;
  platform::loop().advance(100);
  EXPECT_TRUE(notes.pending().empty());
}

TEST_F(NotifyTest, DelaysBeyondTheClockStayPending) {
  Notifications notes;
  // Neither delay fits a 64-bit count of milliseconds. The due time must end up far in the future;
  // if it came out negative or small, the notification would fire at once.
  for (const double delay : {1e300, std::numeric_limits<double>::infinity()}) {
    notes.schedule(delay, "far", "");
  }
  // Advances one whole day.
  platform::loop().advance(86'400'000);
  ASSERT_EQ(notes.pending().size(), 2u);
  for (const auto& n : notes.pending()) EXPECT_GT(n.dueMs, 86'400'000) << n.delaySeconds;
}

}  // namespace
