/*
 * Runs the update check against a local HTTP server that gives prepared answers. A test sets the
 * configuration and the stored settings, starts a check, pumps the event loop until the check has
 * ended or a message box is open, and may press a button. It then looks at what is left behind:
 * stored settings, requests received, opened addresses and log lines. Settings, message boxes and
 * logs are shared by the whole process, so tests that loop over cases call init() to start each
 * case with no check under way.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_settings.h"
#include "common/mgr_update.h"
#include "platform/device.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/services/service_log.h"
#include "platform/services/store.h"
#include "support/http_server.h"
#include "support/service_env.h"

namespace {

using testsupport::Answer;
using testsupport::HttpServer;
using testsupport::pumpUntil;

// Configures an enabled check for campaign "12" and installed version "1.2", with three default
// settings of which two are numbers and one is a boolean. The types matter as much as the values,
// since tests send values of the wrong type for them.
class UpdateCheck : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // The defaults file is written before the settings are loaded further down, so that load()
    // finds it.
    writeRes("dat/defsettings.jsn", R"({"round": 1, "skip": 3, "sound": true})");
    configure({{"enabledUpdateCheck", true},
               {"updateCheckUrl", server.url("/update?")},
               {"update_CID", "12"},
               {"ver", "1.2"}});
    mgr_settings().load();
    mgr_update().init();
  }

  // Reads the loop's clock, the same one that advance() moves, so a stored "lastupdate" can be
  // compared with it for equality.
  static std::int64_t now() { return platform::loop().clock().wallSeconds(); }

  // Calling this again replaces the answer for later requests, which lets one test play several
  // replies in turn.
  void serve(const Json& answer) { server.answer("/update", Answer{200, answer.dump()}); }

  // Runs one check and waits until it has ended or shows its message box.
  void check() {
    mgr_update().checkUpdate();
    // An open box ends the wait as well, because the check then goes on only after press().
    ASSERT_TRUE(pumpUntil([] { return !mgr_update().busy || platform::alerts().open(); }));
  }

  // Presses a button of the open message box and lets its answer arrive.
  void press(int index) {
    // Buttons are counted from 1, so press(2) is the second title. It fails when no box takes the
    // answer.
    ASSERT_TRUE(platform::alerts().answer(index));
    platform::loop().tick();
  }

  static Json message(const Json& id, int showtimes, const std::vector<Json>& buttons) {
    // The id is JSON because the service may send a number or a text.
    Json m = {{"ID", id},
              {"showtimes", showtimes},
              {"type", "messagebox"},
              {"title", "News"},
              {"text", "Hello"}};
    // A message carries three button records whatever the caller passes: missing ones are filled
    // in with an empty title, and anything after the third is ignored.
    for (std::size_t i = 0; i < 3; ++i) {
      m["button" + std::to_string(i + 1)] =
          i < buttons.size() ? buttons[i] : Json{{"title", ""}, {"command", ""}, {"done", 0}};
    }
    return m;
  }
  static Json button(const char* title, int done = 0, const char* command = "") {
    return {{"title", title}, {"command", command}, {"done", done}};
  }

  // The members are built in this order before SetUp() runs, so the server's address is ready
  // there, and they are destroyed in reverse, the server first.
  testsupport::ServiceEnv env;
  HttpServer server;
};

TEST_F(UpdateCheck, StartsAndResumesCheckOnlyWhenTheIntervalHasPassed) {
  serve(Json::object());
  struct Case {
    const char* what;
    Json minutes;
    Json secondsAgo;  // null: never checked
    bool shortInterval;
    bool checks;
  } cases[] = {
      {"59 of 60 minutes", 60, 59 * 60, false, false},
      {"60 of 60 minutes", 60, 60 * 60, false, true},
      {"updateshort: 2 minutes suffice", 60, 2 * 60, true, true},
      {"updateshort: 119 seconds do not", 60, 119, true, false},
      {"interval 0 checks always", 0, 1, false, true},
      {"no interval checks always", nullptr, 1, false, true},
      {"never checked", 60, nullptr, false, true},
  };
  for (const auto& c : cases) {
    mgr_update().init();
    for (auto event : {platform::SystemEvent::Start, platform::SystemEvent::Resume}) {
      mgr_settings().set("u_update_mins", c.minutes);
      // A null clears the setting, so the short interval of one case does not carry over into the
      // next.
      mgr_settings().set("updateshort", c.shortInterval ? Json(1) : Json());
      const Json last = c.secondsAgo.is_null() ? Json() : Json(now() - c.secondsAgo.get<int>());
      mgr_settings().set("lastupdate", last);
      platform::loop().emitSystem(event);
      // A check writes the current time as soon as it starts, so this tells whether one was
      // started without waiting for the server. It works because no case uses an age of 0 seconds,
      // which would look the same as a new check.
      EXPECT_EQ(mgr_settings().get("lastupdate") == Json(now()), c.checks) << c.what;
      mgr_update().init();  // forget the check under way
    }
  }
}

TEST_F(UpdateCheck, RequestCarriesCampaignDeviceVersionAndStore) {
  serve(Json::object());
  check();
  // This setting takes precedence over the configured campaign, so the second request carries 9999
  // in place of 12.
  mgr_settings().set("_testupdateCID", 9999);
  check();
  auto asked = server.requestsTo("/update");
  ASSERT_EQ(asked.size(), 2u);
  // The whole target is compared, which also fixes the order of the parameters and that they
  // follow the "?" of the configured address.
  EXPECT_EQ(asked[0].target, "/update?cid=12&dvKey=" + platform::device().profile().deviceId +
                                 "&ver=1.2&store=" + platform::store().target());
  EXPECT_EQ(asked[1].params["cid"], "9999");
}

TEST_F(UpdateCheck, ADisabledOrUnaddressedCheckSendsNothingButRecordsTheTime) {
  serve(Json::object());
  struct Case {
    const char* what;
    bool enabled;
    Json address;
    bool saysWhy;  // a debug line names the missing address
  } cases[] = {
      {"disabled", false, server.url("/update?"), false},
      {"an empty address", true, "", true},
      {"no address at all", true, nullptr, true},
  };
  cfg().set("debug", true);
  cfg().set("debuglog", true);
  for (const auto& c : cases) {
    cfg().set("enabledUpdateCheck", c.enabled);
    cfg().set("updateCheckUrl", c.address);
    // Emptied for each case, so a line written for the case before cannot count.
    writeDoc("debug.log", "");
    mgr_settings().set("lastupdate", nullptr);
    mgr_update().checkUpdate();
    EXPECT_EQ(mgr_settings().get("lastupdate"), now()) << c.what;
    EXPECT_FALSE(mgr_update().busy) << c.what;
    // Gives a request that was sent after all the time to reach the server before its list is
    // looked at.
    testsupport::pumpFor(50);
    EXPECT_TRUE(server.requests().empty()) << c.what;
    const std::string debug = readDoc("debug.log").value_or("");
    // The reason is logged only if the check is enabled and has no address; a disabled check stays
    // silent.
    EXPECT_EQ(debug.find("(updateCheckUrl)") != std::string::npos, c.saysWhy) << c.what << debug;
  }
}

TEST_F(UpdateCheck, AChecksWhileWaitingOrShowingDoesNothingButRecordTheTime) {
  // The last value delays the answer by 400 ms, which leaves room for a second call while the
  // first is still waiting.
  server.answer("/update", Answer{200, Json{{"action", {message(1, 0, {button("OK")})}}}.dump(),
                                  "application/json", 400});
  mgr_update().checkUpdate();
  // Moves the clock on, so the second call has to write a new time; without this the old value
  // would pass the comparison.
  platform::loop().advance(5000);
  mgr_update().checkUpdate();  // while waiting
  EXPECT_EQ(mgr_settings().get("lastupdate"), now());
  ASSERT_TRUE(pumpUntil([] { return platform::alerts().open(); }));
  platform::loop().advance(5000);
  mgr_update().checkUpdate();  // while the box is up
  EXPECT_EQ(mgr_settings().get("lastupdate"), now());
  testsupport::pumpFor(50);
  // Three calls were made, but only the first sent a request.
  EXPECT_EQ(server.requestsTo("/update").size(), 1u);
  press(1);
  EXPECT_FALSE(mgr_update().busy);
}

TEST_F(UpdateCheck, AddAddsToStoredNumbersAndUpdateOverwrites) {
  mgr_settings().set("skip", 3);
  // 3 + 2 gives 5 for the stored number. "reveal" has neither a stored value nor a default, so
  // adding 4 to it gives 4.
  serve({{"add", {{"skip", 2}, {"reveal", 4}}},
         {"update", {{"u_update_mins", 30}, {"adperiod", "long"}, {"round", 7}}}});
  check();
  EXPECT_EQ(mgr_settings().get("skip"), 5);
  EXPECT_EQ(mgr_settings().get("reveal"), 4);
  EXPECT_EQ(mgr_settings().get("u_update_mins"), 30);
  EXPECT_EQ(mgr_settings().get("adperiod"), "long");
  EXPECT_EQ(mgr_settings().get("round"), 7);
  EXPECT_FALSE(mgr_update().busy);
  EXPECT_FALSE(platform::alerts().open());
}

// Counts the atomic replaces of the settings file in a folder (each ends in a rename onto it).
class SaveCounter {
 public:
  // The watch begins here, so earlier saves are not counted. The descriptor does not block, which
  // lets saves() read what has arrived and return instead of waiting for more.
  explicit SaveCounter(const std::filesystem::path& folder)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~SaveCounter() { ::close(fd_); }
  // Returns the total since construction, not the number since the last call. Reading goes on
  // until nothing is left, as one read may not hold all the events.
  int saves() {
    // The buffer is read through inotify_event pointers, so it needs that type's alignment.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // An event without a name has a length of 0, and then there is no name to read.
        if (event->len > 0 && std::string(event->name) == "settings.jsn") ++saves_;
        // Events vary in size: a fixed header followed by as many name bytes as "len" says. Both
        // have to be skipped to reach the next one.
        at += sizeof(inotify_event) + event->len;
      }
    }
    return saves_;
  }

 private:
  int fd_;
  int saves_ = 0;
};

// An answer naming 20,000 keys is applied whole, with one save: adding and overwriting in the
// answer's order ("update" after "add"), refusing a value of another type than the default's.
TEST_F(UpdateCheck, AnAnswerOfManyKeysIsAppliedWithOneSave) {
  mgr_settings().set("skip", 3);
  mgr_settings().set("stale", 1);
  Json update = Json::object();
  for (int k = 0; k < 20'000; ++k) {
    std::string key = "k";
    key += std::to_string(k);
    update[key] = k;
  }
  update["skip"] = 10;        // added to first, then overwritten
  update["sound"] = "loud";   // the default is a boolean: refused
  update["stale"] = nullptr;  // removed
  serve({{"add", {{"skip", 2}, {"reveal", 4}}}, {"update", update}});
  // Called directly instead of through check(), because the counter has to start between the first
  // save and the arrival of the answer.
  mgr_update().checkUpdate();  // writes "lastupdate" first
  SaveCounter counter(docs);
  ASSERT_TRUE(pumpUntil([] { return !mgr_update().busy; }));
  EXPECT_EQ(counter.saves(), 1);
  const Json saved = Json::parse(readDoc("settings.jsn").value_or("null"));
  // "stale" is gone and "sound" was refused, so neither is among the three extra keys.
  EXPECT_EQ(saved.size(), 20'000u + 3);  // lastupdate, skip, reveal and the new keys
  EXPECT_EQ(saved["k19999"], 19'999);
  EXPECT_EQ(saved["skip"], 10);
  EXPECT_EQ(saved["reveal"], 4);
  // Only the default remains for a refused key; it is not copied into the saved file.
  EXPECT_FALSE(saved.contains("sound"));
  EXPECT_FALSE(saved.contains("stale"));
  // The value is also there in memory, not just in the file.
  EXPECT_EQ(mgr_settings().get("k0"), 0);
}

TEST_F(UpdateCheck, AddKeepsWholeNumbersWholeAndNeverWrapsAround) {
  struct Case {
    const char* what;
    // Kept as text so that the digits reach the parser exactly as written, even where no signed
    // 64-bit number could hold them.
    std::string amount;  // JSON text, as the service sends it
    double expected;
    bool whole;
  } cases[] = {
      {"a whole amount", "2", 5, true},
      {"a negative amount", "-5", -2, true},
      {"a decimal amount", "0.5", 3.5, false},
      {"past the largest whole number", "9223372036854775807", 9223372036854775810.0, false},
      {"an unsigned amount past it", "18446744073709551615", 18446744073709551618.0, false},
  };
  for (const auto& c : cases) {
    mgr_update().init();
    mgr_settings().set("skip", 3);
    server.answer("/update", Answer{200, R"({"add": {"skip": )" + c.amount + "}}"});
    check();
    const Json stored = mgr_settings().get("skip");
    ASSERT_TRUE(stored.is_number()) << c.what;
    // Tells an integer from a decimal by how it is stored. 3 + 9223372036854775807 does not fit a
    // signed 64-bit number, so the sum has to become a decimal.
    EXPECT_EQ(stored.is_number_integer(), c.whole) << c.what;
    // Doubles of this size are too coarse to tell ...807 from ...810, and both round to 2^63. The
    // comparison still catches a sum that wrapped around, as that would be negative.
    EXPECT_DOUBLE_EQ(stored.get<double>(), c.expected) << c.what;
  }
}

// Both kinds of message are sent each time, with titles that tell them apart. The installed
// version is 1.2, so 1.3 puts the version message on top, while 1.2 and 1.1 leave only the plain
// one. The offered version may be a text or a number.
TEST_F(UpdateCheck, VersionMessagesOnlyForANewerVersion) {
  struct Case {
    Json ver;
    const char* shownTitle;
  } cases[] = {
      {"1.2", "plain"}, {1.2, "plain"}, {"1.3", "version"}, {1.3, "version"}, {"1.1", "plain"}};
  for (const auto& c : cases) {
    mgr_update().init();
    Json versionMessage = message(7, 0, {button("Get it")});
    versionMessage["title"] = "version";
    Json plainMessage = message(8, 0, {button("OK")});
    plainMessage["title"] = "plain";
    serve({{"ver", c.ver}, {"updateaction", {versionMessage}}, {"action", {plainMessage}}});
    check();
    ASSERT_TRUE(platform::alerts().open()) << c.ver;
    EXPECT_EQ(platform::alerts().top()->title, c.shownTitle) << c.ver;
    // Closes the box, so the next case does not find it still open.
    press(1);
  }
}

TEST_F(UpdateCheck, VersionMessageAnsweredUpToItsShowCountIsNotShownAgain) {
  serve({{"ver", 1.3},
         {"updateaction", {message(7, 2, {button("Later"), button("Not now"), button("No")})}}});
  // Two rounds use up the show count of 2; what counts is an answered box, whichever plain button
  // is pressed.
  for (int shown = 0; shown < 2; ++shown) {
    check();
    ASSERT_TRUE(platform::alerts().open()) << shown;
    EXPECT_EQ(platform::alerts().top()->buttons.size(), 3u);
    press(2);
  }
  // The count is kept under version and id together, here "1.3-7". The same id under version 1.4
  // therefore has no count yet and is shown again.
  EXPECT_EQ(mgr_settings().get("MsgShowTimes"), (Json{{"1.3-7", 2}}));
  check();
  EXPECT_FALSE(platform::alerts().open());
  EXPECT_FALSE(mgr_update().busy);

  // A newer version shows its message afresh.
  serve({{"ver", "1.4"}, {"updateaction", {message(7, 2, {button("Later")})}}});
  check();
  EXPECT_TRUE(platform::alerts().open());
}

TEST_F(UpdateCheck, DoneButtonRetiresTheMessageAndCommandOpensItsAddress) {
  serve({{"action",
          {message("news", 0, {button("Never", 1), button("Open", 0, "https://example.org/n")})}}});
  check();
  ASSERT_TRUE(platform::alerts().open());
  press(2);
  EXPECT_EQ(platform::serviceLog().entries("urls").size(), 1u);
  EXPECT_EQ(platform::serviceLog().entries("urls")[0]["url"], "https://example.org/n");
  EXPECT_TRUE(mgr_settings().get("MsgShowTimes").is_null());  // no limit: nothing to count
  check();  // showtimes 0: shown again until a done button
  ASSERT_TRUE(platform::alerts().open());
  press(1);
  // A done button stores -1 in place of a count. That retires the message even though its show
  // count of 0 sets no limit. A message from "action" is kept under its id alone, without a
  // version.
  EXPECT_EQ(mgr_settings().get("MsgShowTimes")["news"], -1);
  check();
  EXPECT_FALSE(platform::alerts().open());
  // Still one entry: the "Never" button has an empty command and opens nothing.
  EXPECT_EQ(platform::serviceLog().entries("urls").size(), 1u);
}

// A button's address comes from the service: only the web and the stores open, anything else is
// one error line and nothing opened.
TEST_F(UpdateCheck, AButtonOpensOnlyWebAndStoreAddresses) {
  logErrorsToFile();
  struct Case {
    const char* command;
    bool opened;
  } cases[] = {{"market://details?id=com.example", true},
               {"https://example.org/new", true},
               {"file:///home/player/.bashrc", false},
               {"x-custom-handler://run?cmd=rm", false}};
  for (const auto& c : cases) {
    mgr_update().init();
    platform::serviceLog().clear();
    // The log of opened addresses and the error file are both emptied for each case, so the counts
    // below belong to this one command.
    std::filesystem::remove(docs / "error.log");
    serve({{"action", {message("m", 0, {button("Open", 0, c.command)})}}});
    check();
    ASSERT_TRUE(platform::alerts().open()) << c.command;
    press(1);
    EXPECT_EQ(platform::serviceLog().entries("urls").size(), c.opened ? 1u : 0u) << c.command;
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), c.opened ? 0u : 1u) << c.command;
    if (!c.opened) {
      // The error line has to quote the refused address, not just report that something was
      // refused.
      EXPECT_NE(lines[0].find(c.command), std::string::npos) << lines[0];
    }
  }
}

// Titles are taken up to the first empty one, so "A", "", "C" shows only "A". If the first title
// is empty there are no buttons, and no box opens at all.
TEST_F(UpdateCheck, ButtonsShownFollowTheTitles) {
  struct Case {
    const char* titles[3];
    std::vector<std::string> shown;
  } cases[] = {
      {{"A", "B", "C"}, {"A", "B", "C"}},
      {{"A", "B", ""}, {"A", "B"}},
      {{"A", "", "C"}, {"A"}},
      {{"", "B", "C"}, {}},
  };
  for (const auto& c : cases) {
    mgr_update().init();
    serve({{"action",
            {message(1, 0, {button(c.titles[0]), button(c.titles[1]), button(c.titles[2])})}}});
    check();
    EXPECT_FALSE(mgr_update().busy && !platform::alerts().open());
    if (c.shown.empty()) {
      EXPECT_FALSE(platform::alerts().open());
      // Without a box there is nothing to press, and press() would fail.
      continue;
    }
    ASSERT_TRUE(platform::alerts().open());
    EXPECT_EQ(platform::alerts().top()->buttons, c.shown);
    press(1);
  }
}

TEST_F(UpdateCheck, BrokenAnswersEndTheCheckQuietly) {
  // The slow answer takes 3000 ms, so with this limit of 300 ms it counts as a failure and the
  // test does not wait it out.
  platform::net().setDefaultTimeout(300);
  // Both values differ in type from the defaults: a text for a number and a number for a boolean.
  Json textRound = {{"update", {{"round", "seven"}, {"sound", 1}}}};
  Json noButtons = message(1, 0, {});
  // message() fills in all three button records, so they have to be taken out again to get a
  // message without them.
  noButtons.erase("button1");
  noButtons.erase("button2");
  noButtons.erase("button3");
  Json textShowtimes = message(2, 0, {button("OK")});
  textShowtimes["showtimes"] = "3";
  struct Case {
    const char* what;
    Answer answer;
    // Selects an address that refuses the connection, so the prepared answer is not used. The
    // first case is the only one that sets it.
    bool refused = false;
  } cases[] = {
      {"no answer", {}, true},
      {"slow answer", {200, "{}", "application/json", 3000}},
      {"server error", {500, R"({"add": {"skip": 1}})"}},
      {"not JSON", {200, "<html>oops</html>"}},
      {"empty body", {200, ""}},
      {"a list", {200, "[1,2]"}},
      {"add with texts", {200, R"({"add": {"skip": "two", "level": [1]}})"}},
      {"add not a record", {200, R"({"add": 5, "update": "x"})"}},
      {"wrong types for shipped keys", {200, textRound.dump()}},
      {"showtimes as a text", {200, Json{{"action", {textShowtimes}}}.dump()}},
      {"missing button records", {200, Json{{"action", {noButtons}}}.dump()}},
      {"ver not a number",
       {200, Json{{"ver", "new"}, {"updateaction", {message(3, 0, {button("OK")})}}}.dump()}},
      {"updateaction not a list", {200, R"({"ver": 9, "updateaction": {"ID": 1}})"}},
      {"messages not records", {200, R"({"action": [1, "x", null]})"}},
      {"deep nesting", {200, std::string(5000, '[') + std::string(5000, ']')}},
      {"huge body", {200, "{\"pad\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}"}},
  };
  mgr_settings().set("skip", 3);
  for (const auto& c : cases) {
    // No case may leave a check or a message behind for the next one.
    mgr_update().init();
    cfg().set("updateCheckUrl",
              c.refused ? HttpServer::refusingUrl("/update?") : server.url("/update?"));
    server.answer("/update", c.answer);
    check();
    EXPECT_FALSE(mgr_update().busy) << c.what;
    EXPECT_FALSE(platform::alerts().open()) << c.what;
    // Some answers try to change these values. The server error, for one, carries a well-formed
    // "add" of 1, which would give 4 if the status were ignored.
    EXPECT_EQ(mgr_settings().get("skip"), 3) << c.what;
    EXPECT_EQ(mgr_settings().get("round"), 1) << c.what;
    EXPECT_EQ(mgr_settings().get("sound"), true) << c.what;
  }
}

}  // namespace
