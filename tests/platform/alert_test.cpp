/*
 * Checks that stacked alerts are answered from the top by one-based button index, with the
 * callback held back until the loop ticks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/loop.h"
#include "platform/native/alert.h"

namespace {

using platform::Alerts;

TEST(Alerts, AnswerCallsBackOnALaterTickWithTheOneBasedIndex) {
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  Alerts alerts;
  int answered = 0;
  alerts.show("Rate", "Do you like it?", {"Later", "Rate now"}, [&](int i) { answered = i; });
  // With two buttons only 1 and 2 are valid; a refused answer leaves the alert open for the next
  // one.
  EXPECT_FALSE(alerts.answer(0));
  EXPECT_FALSE(alerts.answer(3));
  EXPECT_TRUE(alerts.answer(2));
  EXPECT_EQ(answered, 0);  // never inside the call
  platform::loop().tick();
  EXPECT_EQ(answered, 2);
  EXPECT_FALSE(alerts.open());
}

TEST(Alerts, StackedAlertsAnswerTopFirstAndCancelRemovesWithoutCallback) {
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  Alerts alerts;
  int calls = 0;
  auto first = alerts.show("A", "", {"OK"}, [&](int) { ++calls; });
  alerts.show("B", "", {"OK"}, [&](int) { calls += 10; });
  EXPECT_EQ(alerts.topAsJson()["title"], "B");
  EXPECT_TRUE(alerts.cancel(first));
  EXPECT_TRUE(alerts.answer(1));
  platform::loop().tick();
  // 10 means only B's callback ran: A's would have added 1.
  EXPECT_EQ(calls, 10);
  EXPECT_TRUE(alerts.topAsJson().is_null());
}

}  // namespace
