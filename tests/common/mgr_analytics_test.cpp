/*
 * Checks when the analytics manager records the first start, counts an opening and sends an event.
 * init keeps firsttime and opentimes in mgr_settings; logEvent adds the days and openings drawn
 * from them to the caller's fields and passes the event to the analytics service, whose log the
 * tests read. Time passes by moving the manual clock or by setting firsttime back. The clock and
 * the settings have to be in place before init.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_analytics.h"
#include "common/mgr_settings.h"
#include "platform/device.h"
#include "platform/loop.h"
#include "platform/services/analytics.h"
#include "platform/services/service_log.h"

namespace {

using platform::SystemEvent;

class MgrAnalyticsTest : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // The loop takes ownership of the clock; the plain pointer kept below is valid until the loop
    // is given another one.
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    clock = platform::loop().manualClock();
    platform::analytics().reset();
    platform::serviceLog().clear();
    configure({{"enabledAnalytics", true}, {"flurryAnalyticsId", "KEY"}, {"debug", false}});
    mgr_settings().load();
  }
  static const platform::ServiceLog::Entries& sent() { return platform::serviceLog().entries("events"); }
  platform::ManualClock* clock = nullptr;
};

TEST_F(MgrAnalyticsTest, FirstStartSetsTheTimeAndCountsOneOpening) {
  mgr_analytics().init();
  EXPECT_EQ(mgr_settings().get("firsttime"), clock->wallSeconds());
  EXPECT_EQ(mgr_settings().get("opentimes"), 1);
  EXPECT_TRUE(platform::analytics().started());
  Json fields = {{"level", 2}};
  mgr_analytics().logEvent("Complete", fields);
  EXPECT_EQ(fields, (Json{{"level", 2}, {"days", 0}, {"opentimes", 1}}));  // extended in place
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0], (Json{{"name", "Complete"}, {"fields", fields}}));
}

TEST_F(MgrAnalyticsTest, AStoredFirstTimeIsKeptAndARecordIsReplaced) {
  mgr_settings().set("firsttime", 1000);
  mgr_settings().set("opentimes", 6);
  mgr_analytics().init();
  EXPECT_EQ(mgr_settings().get("firsttime"), 1000);
  EXPECT_EQ(mgr_settings().get("opentimes"), 7);

  // An object where a number belongs counts as no value: the first time is set to now and the
  // opening count starts again at 1.
  mgr_settings().set("firsttime", Json{{"bad", 1}});
  mgr_settings().set("opentimes", Json{{"bad", 1}});
  mgr_analytics().init();
  EXPECT_EQ(mgr_settings().get("firsttime"), clock->wallSeconds());
  EXPECT_EQ(mgr_settings().get("opentimes"), 1);
}

TEST_F(MgrAnalyticsTest, DaysAreWholeDaysSinceTheFirstStart) {
  mgr_analytics().init();
  // Part days are dropped: 47 hours give 1 day, 48 give 2, and 24 * 30 + 1 = 721 hours give 30.
  struct Case {
    int hours;
    int days;
  } cases[] = {{0, 0}, {23, 0}, {25, 1}, {47, 1}, {48, 2}, {24 * 30 + 1, 30}};
  // Kept outside the loop so each row counts back from the same start and not from the previous
  // row's shifted time.
  const Json first = mgr_settings().get("firsttime");
  for (const auto& c : cases) {
    mgr_settings().set("firsttime", first.get<std::int64_t>() - c.hours * 3600);
    Json fields;
    mgr_analytics().logEvent("moreapps", fields);
    EXPECT_EQ(fields["days"], c.days) << c.hours << " hours";
  }
}

TEST_F(MgrAnalyticsTest, OnlyAReturnAfterMoreThanAnHourIsANewOpening) {
  mgr_analytics().init();
  platform::loop().emitSystem(SystemEvent::Resume);  // no suspend remembered
  EXPECT_EQ(mgr_settings().get("opentimes"), 1);
  // The hour is exclusive: 3600 seconds away add nothing, 3601 add one. The expected counts build
  // up from row to row, so the order of the rows matters.
  struct Case {
    int away;
    int opentimes;
  } cases[] = {{10, 1}, {3600, 1}, {3601, 2}, {7200, 3}};
  for (const auto& c : cases) {
    platform::loop().emitSystem(SystemEvent::Suspend);
    clock->advanceWall(c.away);
    platform::loop().emitSystem(SystemEvent::Resume);
    EXPECT_EQ(mgr_settings().get("opentimes"), c.opentimes) << c.away << " seconds away";
  }
}

// Debug mode, the simulator and the switched-off flag are tried in turn. Two of the three steps
// call init, which is why opentimes ends at 2 although no event was sent.
TEST_F(MgrAnalyticsTest, DebugAndTheSimulatorSendNothingButStillKeepTheFacts) {
  configure({{"enabledAnalytics", true}, {"flurryAnalyticsId", "KEY"}, {"debug", true}});
  mgr_analytics().init();
  mgr_analytics().logEvent("Complete");
  EXPECT_FALSE(platform::analytics().started());
  EXPECT_EQ(mgr_settings().get("opentimes"), 1);
  EXPECT_TRUE(mgr_settings().get("firsttime").is_number());

  configure({{"enabledAnalytics", true}, {"flurryAnalyticsId", "KEY"}});
  platform::device().use(*platform::findProfile("simulator"));
  mgr_analytics().init();
  mgr_analytics().logEvent("Complete");
  configure({{"enabledAnalytics", false}, {"flurryAnalyticsId", "KEY"}});
  platform::device().use(*platform::findProfile("android"));
  mgr_analytics().logEvent("Complete");
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(mgr_settings().get("opentimes"), 2);
}

}  // namespace
