/*
 * Checks the rating reminder from the question it shows to what an answer leaves behind: a stored
 * key, a store address and two callbacks. The tests use shared managers and platform objects, so
 * the fixture resets these before each test, and loops over several cases must undo what the
 * previous case left. An ask goes through checkReminder, an answer through the platform's alerts,
 * and a loop tick follows before the callbacks are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_lang.h"
#include "common/mgr_remindercheck.h"
#include "common/mgr_settings.h"
#include "platform/device.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/services/service_log.h"

namespace {

class Reminder : public CommonEnv {
 protected:
  // The language file must be written before mgr_lang().init() so that the alert has these texts.
  // The busy flag lives on the shared reminder and stays true when a test ends with its alert
  // unanswered, so it is cleared here; otherwise the next ask would show nothing.
  void SetUp() override {
    CommonEnv::SetUp();
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    platform::alerts().clear();
    platform::serviceLog().clear();
    writeRes("lang/lang.jsn", R"({"remindercheck_title":"Rate {app_name}",
      "remindercheck_message":"Enjoying {app_name}?",
      "remindercheck_button_now":"Now","remindercheck_button_no":"Never",
      "remindercheck_button_later":"Later"})");
    mgr_settings().load();
    mgr_lang().init();
    platform::device().use(*platform::findProfile("android"));  // a store to rate the game in
    setUp(false);
    mgr_remindercheck().busy = false;
  }
  static void setUp(bool pretendIos) {
    configure({{"enabledReminderCheck", true},
               {"appName", "WordPic"},
               {"iOSAppId", "123"},
               {"PackageName", "com.example.wordpic"},
               {"simulatorpretendios", pretendIos}});
  }
  // Asks, answers button `index` and gives the calls in order.
  std::vector<std::string> askAndAnswer(int index) {
    // Index 0 leaves the alert unanswered, so the result holds only what checkReminder called
    // before returning. From 1 up, the index counts buttons in the order shown, and the loop ticks
    // only if the alert took the answer.
    calls.clear();
    mgr_remindercheck().checkReminder([this] { calls.push_back("rated"); },
                                      [this] { calls.push_back("closed"); });
    if (index > 0 && platform::alerts().answer(index)) platform::loop().tick();
    return calls;
  }
  // Gives the last address opened, or an empty string when none was.
  static std::string url() {
    const auto& urls = platform::serviceLog().entries("urls");
    return urls.empty() ? "" : urls.back()["url"].get<std::string>();
  }
  std::vector<std::string> calls;
};

TEST_F(Reminder, TheAlertNamesTheGameAndOrdersItsButtonsByPlatform) {
  platform::device().use(*platform::findProfile("android"));
  mgr_remindercheck().checkReminder();
  EXPECT_TRUE(mgr_remindercheck().busy);
  EXPECT_EQ(platform::alerts().topAsJson(), (Json{{"title", "Rate WordPic"},
                                                  {"message", "Enjoying WordPic?"},
                                                  {"buttons", {"Later", "Never", "Now"}}}));
  // This alert is dropped without an answer, so busy has to be lowered by hand. Left true, the
  // next call would count as one made while an alert is up.
  platform::alerts().clear();
  mgr_remindercheck().busy = false;
  platform::device().use(*platform::findProfile("iphone"));
  mgr_remindercheck().checkReminder();
  EXPECT_EQ(platform::alerts().topAsJson()["buttons"], (Json{"Now", "Never", "Later"}));
}

TEST_F(Reminder, EachAnswerStoresItsKeyAndSettlesTheReminder) {
  struct Case {
    const char* profile;
    bool pretendIos;
    int button;
    const char* key;
    std::string url;
  } cases[] = {
      {"android", false, 1, "isRemind", ""},
      {"android", false, 2, "isNotRate", ""},
      {"android", false, 3, "rate",
       "https://play.google.com/store/apps/details?id=com.example.wordpic"},
      {"iphone", false, 1, "rate", "https://apps.apple.com/app/id123?action=write-review"},
      {"iphone", false, 3, "isRemind", ""},
      {"simulator", true, 1, "rate",
       "https://play.google.com/store/apps/details?id=com.example.wordpic"},
      {"simulator", false, 1, "isRemind", ""},
      {"kindle", false, 3, "rate",
       "https://www.amazon.com/gp/mas/dl/android?p=com.example.wordpic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " button " + std::to_string(c.button));
    // A leftover "rate" or "isNotRate" would settle the next case before it asks, giving only
    // "rated". The log is emptied too, since url() would otherwise return the previous case's
    // address where none is expected.
    for (const char* key : {"rate", "isNotRate", "isRemind"}) mgr_settings().set(key, nullptr);
    platform::serviceLog().clear();
    platform::device().use(*platform::findProfile(c.profile));
    setUp(c.pretendIos);
    // Both callbacks run in this order for Later and Never as well, so "rated" does not mean the
    // player chose to rate.
    EXPECT_EQ(askAndAnswer(c.button), (std::vector<std::string>{"rated", "closed"}));
    EXPECT_EQ(mgr_settings().get(c.key), 1);
    EXPECT_EQ(url(), c.url);
    EXPECT_FALSE(mgr_remindercheck().busy);
  }
}

TEST_F(Reminder, ASettledOrSwitchedOffReminderOnlyCallsOnRated) {
  const std::vector<std::string> ratedOnly = {"rated"};
  mgr_settings().set("rate", 1);
  EXPECT_EQ(askAndAnswer(0), ratedOnly);
  mgr_settings().set("rate", nullptr);
  mgr_settings().set("isNotRate", 1);
  EXPECT_EQ(askAndAnswer(0), ratedOnly);
  mgr_settings().set("isNotRate", nullptr);
  mgr_settings().set("isRemind", 1);  // later does not settle it
  configure({{"enabledReminderCheck", false}});
  EXPECT_EQ(askAndAnswer(0), ratedOnly);
  EXPECT_FALSE(platform::alerts().open());
  // The tick gives a delayed onClosed the chance to show up before the calls are compared again.
  platform::loop().tick();
  EXPECT_EQ(calls, ratedOnly);  // onClosed never comes
}

// A build under no store (the desktop) has nowhere to send the player: it never asks, and the
// reminder counts as settled. The simulator's test store still asks.
TEST_F(Reminder, ABuildUnderNoStoreNeverAsks) {
  for (const auto& [profile, asks] :
       {std::pair{"desktop", false}, std::pair{"simulator", true}, std::pair{"android", true}}) {
    SCOPED_TRACE(profile);
    platform::alerts().clear();
    mgr_remindercheck().busy = false;
    platform::device().use(*platform::findProfile(profile));
    // The count constructor gives one "rated" when nothing is asked, and an empty list when the
    // alert is up and still waiting.
    EXPECT_EQ(askAndAnswer(0), std::vector<std::string>(asks ? 0 : 1, "rated"));
    EXPECT_EQ(platform::alerts().open(), asks);
  }
}

TEST_F(Reminder, ACallWhileTheAlertIsUpShowsNoSecondAlert) {
  std::vector<std::string> log;
  mgr_remindercheck().checkReminder([&] { log.push_back("rated 1"); },
                                    [&] { log.push_back("closed 1"); });
  mgr_remindercheck().checkReminder([&] { log.push_back("rated 2"); },
                                    [&] { log.push_back("closed 2"); });
  // The second call gets its onRated at once, before any answer, and its onClosed is dropped.
  EXPECT_EQ(log, (std::vector<std::string>{"rated 2"}));
  ASSERT_TRUE(platform::alerts().answer(1));
  EXPECT_FALSE(platform::alerts().open());
  platform::loop().tick();
  // The alert answers to the call that showed it.
  EXPECT_EQ(log, (std::vector<std::string>{"rated 2", "rated 1", "closed 1"}));
}

TEST_F(Reminder, AFailingCallbackIsContainedAndTheReminderStillCloses) {
  logErrorsToFile();
  platform::device().use(*platform::findProfile("iphone"));  // error.log in the documents
  mgr_remindercheck().checkReminder([] { throw std::runtime_error("boom"); },
                                    [this] { calls.push_back("closed"); });
  // Button 2 is Never in either order. The throwing onRated runs first, so "closed" and the
  // lowered busy flag show that the steps after it still happen.
  platform::alerts().answer(2);
  platform::loop().tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
  EXPECT_FALSE(mgr_remindercheck().busy);
  EXPECT_FALSE(errorLines().empty());
}

}  // namespace
