// The settings screen and its developer console, played through the real start-up on the sample
// game: the switches and what they store, restart, the buttons, the console's tap rule and every
// console word, and words that must do nothing.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/pop_input.h"
#include "game/screens/info_console.h"
#include "game/screens/screen_env.h"
#include "platform/clock.h"
#include "platform/display/text.h"
#include "platform/files.h"
#include "platform/native/alert.h"
#include "platform/notify.h"
#include "platform/scene.h"
#include "platform/services/ads.h"
#include "support/http_server.h"
#include "support/service_env.h"

namespace {

// A sound counts as a click only when its dumped name equals this path exactly.
constexpr const char* kClick = "audio/s_click.mp3";
// The console's name as the "popups" list of the state dump gives it.
constexpr const char* kConsole = "common.pop_input";

// Fixture for all tests that show the settings screen. Presets, string overrides and the choice of
// build go in before start(), which boots the game. clicks() and the console helpers are meant for
// use after it.
class SettingsScreen : public ScreenEnv {
 protected:
  // Starts the game and goes from the main menu to the settings screen.
  void start() {
    // The ASSERT macros return from the function they stand in, so this helper has to return void
    // and reports a failed start through gtest only.
    ASSERT_TRUE(startGame());
    tap("btn_setting");
    // The fade between screens is still running after 100 ms and over by 300 ms, as the Back test
    // below shows, so 400 ms lands on the settled screen.
    wait(400);
    ASSERT_EQ(scene(), "scn_info");
    // The tap on the menu's button has made its own sound by now. Remembering the length of the
    // list keeps that sound out of clicks().
    clicksBefore_ = sounds().size();
  }
  std::string scene() const { return state().value("scene", ""); }
  // Lists the names in the order of the dump. An entry without a name gives an empty string, so
  // positions still match and clicksBefore_ stays a valid index.
  std::vector<std::string> sounds() const {
    std::vector<std::string> names;
    // The loop below walks a reference into this dump, so the dump needs a name that outlives the
    // loop.
    const Json dumped = state();
    for (const Json& s : dumped["sounds"]) names.push_back(s.value("name", ""));
    return names;
  }
  // The clicks heard on the settings screen.
  std::size_t clicks() const {
    std::size_t count = 0;
    const auto all = sounds();
    // The comparison adds 1 or 0. With clicksBefore_ at 1 and the list click, click, other, the
    // loop looks at the last two entries and returns 1.
    for (std::size_t i = clicksBefore_; i < all.size(); ++i) count += all[i] == kClick;
    return count;
  }
  // Taps the console's target the required number of times, as fast as a tester does.
  void tapAdmin(int times = ConsoleTaps::kRequiredTaps) {
    for (int i = 0; i < times; ++i) {
      tap("btn_admin");
      // Seven taps 150 ms apart span 900 ms from first to last, well inside the five-second
      // window.
      wait(150);
    }
  }
  // Compares the whole list, so the console has to be the one open popup. A second popup beside it
  // makes this false.
  bool consoleOpen() const { return state()["popups"] == Json::array({kConsole}); }
  // Opens the console, types the word and presses "Ok".
  void enter(const std::string& word) {
    // Needs a screen without popups and a tap window that has not been used up. The steps check
    // that the console opened, took the text and closed again on "Ok".
    tapAdmin();
    ASSERT_TRUE(consoleOpen());
    ASSERT_TRUE(driver.type(word).ok());
    tap("btn_ok");
    wait(100);
    ASSERT_EQ(state()["popups"], Json::array());
    // This is 5000 ms. Further taps in a window that has already opened the console open nothing,
    // as the 20-tap case below shows, so a second enter() would fail without the pause.
    wait(ConsoleTaps::kWindowSeconds * 1000);  // the next opening needs a window of its own
  }
  // The player's settings, without the time of the last update check.
  static Json playerSettings() {
    // A copy, so the erase below leaves the stored settings alone. The time is dropped because the
    // word cases that run an update check do not list it among their changes.
    Json values = mgr_settings().settings();
    values.erase("lastupdate");
    return values;
  }

  // The number of sounds in the dump when start() finished. Until then it is 0 and clicks() would
  // count from the start of the game.
  std::size_t clicksBefore_ = 0;
};

TEST_F(SettingsScreen, WithoutAStoredChoiceRemindersAreOnAndSwitchingThemOffCancelsEveryOne) {
  start();
  EXPECT_TRUE(visible("btn_notificationson"));
  EXPECT_FALSE(visible("btn_notificationsoff"));
  // Two reminders, one and three days ahead in seconds, tell cancelling everything from cancelling
  // just the next one.
  platform::notifications().schedule(86'400, "Come back", "alarm.caf");
  platform::notifications().schedule(3 * 86'400, "Come back", "alarm.caf");

  // The visible face names the present state, so a tap on the "on" face switches reminders off.
  tap("btn_notificationson");
  EXPECT_EQ(mgr_settings().get("notification"), false);
  EXPECT_FALSE(visible("btn_notificationson"));
  EXPECT_TRUE(visible("btn_notificationsoff"));
  EXPECT_TRUE(platform::notifications().pending().empty());
  EXPECT_EQ(clicks(), 1u);

  // Switching on only stores the choice: the next round shown schedules the reminders.
  tap("btn_notificationsoff");
  // The value stored is a boolean here, while the sound switch stores 0 and 1.
  EXPECT_EQ(mgr_settings().get("notification"), true);
  EXPECT_TRUE(visible("btn_notificationson"));
  EXPECT_FALSE(visible("btn_notificationsoff"));
  EXPECT_TRUE(platform::notifications().pending().empty());
  EXPECT_EQ(clicks(), 2u);
}

// Starts with sound off. Switching it on is heard as one click, and switching it off adds none, so
// the count is 1 after both taps.
TEST_F(SettingsScreen, SoundSwitchClicksOnlyOnceSoundIsOn) {
  presetSettings({{"Settings.Sound", 0}});
  start();
  EXPECT_FALSE(visible("btn_soundon"));
  EXPECT_TRUE(visible("btn_soundoff"));

  tap("btn_soundoff");
  EXPECT_EQ(mgr_settings().get("Settings.Sound"), 1);
  EXPECT_TRUE(visible("btn_soundon"));
  EXPECT_FALSE(visible("btn_soundoff"));
  EXPECT_EQ(clicks(), 1u);

  tap("btn_soundon");
  EXPECT_EQ(mgr_settings().get("Settings.Sound"), 0);
  EXPECT_FALSE(visible("btn_soundon"));
  EXPECT_TRUE(visible("btn_soundoff"));
  EXPECT_EQ(clicks(), 1u);
}

// Both choices are stored as off first. The "on" faces on the second visit can then only come from
// what the two taps wrote over them.
TEST_F(SettingsScreen, SwitchesShowTheStoredChoiceOnTheNextVisit) {
  presetSettings({{"notification", false}, {"Settings.Sound", 0}});
  start();
  EXPECT_TRUE(visible("btn_notificationsoff"));
  EXPECT_TRUE(visible("btn_soundoff"));
  tap("btn_notificationsoff");
  tap("btn_soundoff");
  tap("btn_back");
  wait(400);
  tap("btn_setting");
  wait(400);
  EXPECT_TRUE(visible("btn_notificationson"));
  EXPECT_FALSE(visible("btn_notificationsoff"));
  EXPECT_TRUE(visible("btn_soundon"));
  EXPECT_FALSE(visible("btn_soundoff"));
}

TEST_F(SettingsScreen, ValuesOfTheWrongTypeReadAsAbsent) {
  // Strings stand where a boolean and a number are expected. Both switches must fall back to on,
  // as with no stored value at all.
  presetSettings({{"notification", "no"}, {"Settings.Sound", "off"}});
  start();
  EXPECT_TRUE(visible("btn_notificationson"));
  EXPECT_FALSE(visible("btn_notificationsoff"));
  EXPECT_TRUE(visible("btn_soundon"));  // only 0 switches sound off
  EXPECT_FALSE(visible("btn_soundoff"));
}

TEST_F(SettingsScreen, ShowsTheInformationTextAndKeepsTheLayoutCaptions) {
  // Both keys are overridden, but only the information text may change on the screen. A caption
  // reading "changed" would mean that captions are taken from the strings in this build too.
  overrideStrings("lang/clang_en.jsn", {{"lbl_sound", "changed"}, {"infoContent", "About it"}});
  start();
  EXPECT_EQ(text("lbl_content"), "About it");
  EXPECT_EQ(text("lbl_sound"), "Sound");  // the layout's own text outside the Arabic build
  // The separately drawn text belongs to the Arabic build, so the element must not exist here.
  EXPECT_TRUE(element("txt_content").is_null());
  const Json title = element("lbl_setting");
  // The fallback 0.0 differs from both expected coordinates, so a title missing from the dump
  // fails as well.
  EXPECT_DOUBLE_EQ(title.value("x", 0.0), 320);
  EXPECT_DOUBLE_EQ(title.value("y", 0.0), 38);
}

TEST_F(SettingsScreen, ArabicBuildDrawsTheInformationTextWithTheGameNameAndFillsTheCaptions) {
  useArabicBuild();
  // The placeholder {app_name} has to be replaced by the configured appName, so it must not show
  // up in the drawn text.
  overrideStrings("lang/clang_arabic.jsn", {{"infoContent", "عن {app_name}"}});
  start();
  const Json drawn = element("txt_content");
  ASSERT_TRUE(drawn.is_object());
  EXPECT_EQ(drawn.value("text", ""), "عن " + cfg().text("appName"));
  EXPECT_EQ(drawn.value("color", ""), "#a99787");
  const Json box = element("lbl_content");
  // The two fallbacks differ on purpose: a coordinate missing from both elements compares 0 with
  // -1 and fails instead of passing as equal.
  EXPECT_DOUBLE_EQ(drawn.value("x", 0.0), box.value("x", -1.0));
  EXPECT_DOUBLE_EQ(drawn.value("y", 0.0), box.value("y", -1.0));
  EXPECT_DOUBLE_EQ(drawn.value("width", 0.0), box.value("width", -1.0));
  // Font, size and alignment are read from the display object itself, so it is fetched and cast to
  // the text type first.
  auto shown =
      std::dynamic_pointer_cast<platform::Text>(platform::Driver::findVisible("txt_content"));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->font, "HelveticaNeue");
  EXPECT_DOUBLE_EQ(shown->fontSize, 30);
  EXPECT_EQ(shown->align, platform::TextAlign::Right);

  // Unlike the English build, this one replaces the captions of the layout with translated ones.
  EXPECT_EQ(text("lbl_sound"), "الصوت");
  EXPECT_EQ(text("lbl_notifications"), "التذكيرات");
  EXPECT_EQ(text("lbl_restart"), "البدء من جديد");
  EXPECT_EQ(text("lbl_setting"), "الإعدادات");
}

// One answer to the restart question in one build. The main menu's tests have a type of the same
// name; the unnamed namespaces keep the two apart.
struct RestartCase {
  const char* name;
  bool arabic;
  // The number of the button pressed, counted from 1 in the order shown.
  int answer;
  bool restarts;
};

// gtest finds this through the namespace of the type, so it has to stay beside the struct. Failure
// messages then name the case instead of dumping its bytes.
void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.name;
}

// The base is already a gtest fixture, so only the parameter interface is added.
class SettingsRestart : public SettingsScreen, public testing::WithParamInterface<RestartCase> {};

TEST_P(SettingsRestart, RestartsOnlyOnTheYesButtonWhereverItStands) {
  const RestartCase& c = GetParam();
  if (c.arabic) useArabicBuild();
  // Any round other than 1 would do: a restart is recognised by the round going back to 1.
  presetSettings({{"round", 9}});
  start();
  tap("btn_restart");
  EXPECT_EQ(clicks(), 1u);
  const Json alert = state()["alert"];
  ASSERT_TRUE(alert.is_object());
  const Json buttons =
      c.arabic ? Json::array({"إلغاء", "ابدأ من جديد"}) : Json::array({"Restart", "Cancel"});
  EXPECT_EQ(alert["buttons"], buttons);
  // Enter and Escape answer "Cancel" wherever it stands, and it is drawn as the default.
  const int cancel = c.arabic ? 1 : 2;
  EXPECT_EQ(alert["defaultButton"], cancel);
  EXPECT_EQ(alert["cancelButton"], cancel);

  // Answering "Restart" must reset the round and open the guessing screen; answering "Cancel" must
  // change neither round nor screen.
  ASSERT_TRUE(driver.answerAlert(c.answer).ok());
  wait(400);
  EXPECT_TRUE(state()["alert"].is_null());
  EXPECT_EQ(mgr_settings().getInt("round"), c.restarts ? 1 : 9);
  EXPECT_EQ(scene(), c.restarts ? "scn_guess" : "scn_info");
}

// Button 1 means yes in English and cancel in Arabic. A screen that restarted on a fixed button
// number would fail both Arabic rows.
INSTANTIATE_TEST_SUITE_P(Answers, SettingsRestart,
                         testing::Values(RestartCase{"yes", false, 1, true},
                                         RestartCase{"cancel", false, 2, false},
                                         RestartCase{"arabic_cancel_first", true, 1, false},
                                         RestartCase{"arabic_yes_second", true, 2, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The parameter chooses the build: true is Arabic, false is English.
class SettingsPanel : public SettingsScreen, public testing::WithParamInterface<bool> {};

TEST_P(SettingsPanel, HoldsItsSwitchesAndRestartWellInsideItsEdges) {
  if (GetParam()) useArabicBuild();
  start();
  constexpr double kClearance = 12;  // the panel's frame and shadow take about 10 units
  const Json panel = element("spr_switchpanel");
  ASSERT_TRUE(panel.is_object());
  // Tops grow downwards, so the bottom edge is the top plus the height.
  const double top = panel["top"].get<double>();
  const double bottom = top + panel["height"].get<double>();
  // Without stored choices both switches show their "on" faces, so these are the ones to measure.
  for (const char* id : {"btn_soundon", "btn_notificationson", "btn_restart"}) {
    SCOPED_TRACE(id);
    const Json button = element(id);
    ASSERT_TRUE(button.is_object());
    EXPECT_GE(button["top"].get<double>() - top, kClearance);
    // The gap below the button. With a panel from 100 to 300 and a button at 250 that is 40 high,
    // it is 300 - 290 = 10, which is under 12 and fails.
    EXPECT_GE(bottom - (button["top"].get<double>() + button["height"].get<double>()), kClearance);
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, SettingsPanel, testing::Bool(),
                         [](const auto& row) { return row.param ? "arabic" : "english"; });

class SettingsRestartEnter : public SettingsScreen, public testing::WithParamInterface<bool> {};

TEST_P(SettingsRestartEnter, KeepsTheProgressWhereverCancelStands) {
  if (GetParam()) useArabicBuild();
  presetSettings({{"round", 9}});
  start();
  tap("btn_restart");
  // Return presses the default button, which is number 2 in the English build and number 1 in the
  // Arabic one. Both are "Cancel".
  ASSERT_TRUE(driver.key("Return").ok());
  wait(400);
  EXPECT_TRUE(state()["alert"].is_null());
  EXPECT_EQ(mgr_settings().getInt("round"), 9);
  EXPECT_EQ(scene(), "scn_info");
}

INSTANTIATE_TEST_SUITE_P(Builds, SettingsRestartEnter, testing::Bool(),
                         [](const auto& row) { return row.param ? "arabic" : "english"; });

TEST_F(SettingsScreen, LeavingWithTheConfirmationOpenForgetsIt) {
  presetSettings({{"round", 9}});
  start();
  tap("btn_restart");
  // Leaves through the scene manager while the question is still unanswered. The alert must go
  // with the screen, and an unanswered question must not count as a yes.
  platform::scenes().goTo("scn_mainmenu");
  wait(400);
  EXPECT_TRUE(state()["alert"].is_null());
  EXPECT_EQ(mgr_settings().getInt("round"), 9);
}

TEST_F(SettingsScreen, BackFadesToTheMainMenuWithAClick) {
  start();
  tap("btn_back");
  EXPECT_EQ(clicks(), 1u);
  // Looks in the middle of the fade, then again 300 ms after the tap, when the menu must be in
  // place.
  wait(100);
  EXPECT_TRUE(platform::scenes().transitioning());
  wait(200);
  EXPECT_EQ(scene(), "scn_mainmenu");
}

// The button has to follow the provider while the screen stays up: hidden, shown and hidden again
// without a second visit.
TEST_F(SettingsScreen, MoreGamesShowsOnlyWithAnAdProvider) {
  start();
  EXPECT_FALSE(visible("btn_hi"));
  useStandInAds();  // QA switches the stand-in on while the screen shows
  EXPECT_TRUE(visible("btn_hi"));
  platform::ads().useStandIn(false);
  EXPECT_FALSE(visible("btn_hi"));
}

TEST_F(SettingsScreen, MoreGamesLogsItsEventAndOpensTheMoreAppsPage) {
  // The provider has to be there before the tap, because the button is hidden without one.
  useStandInAds();
  start();
  tap("btn_hi");
  EXPECT_EQ(clicks(), 1u);
  const Json dumped = state();
  // Calling back() on an empty list is not allowed, so the test stops here if no event was logged.
  ASSERT_FALSE(dumped["events"].empty());
  EXPECT_EQ(dumped["events"].back().value("name", ""), "moreapps scn_info");
  wait(400);
  EXPECT_EQ(platform::ads().page(), platform::AdPage::MoreApps);
}

// ---- The console's taps ----------------------------------------------------------------------

struct TapCase {
  const char* name;
  std::vector<std::int64_t> seconds;  // the time of each tap
  std::vector<std::size_t> opens;     // the taps (from 0) that open the console
};

void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.name;
}

// Needs no running game: the rule takes the time of each tap as an argument, so the cases feed it
// plain seconds.
class ConsoleTapRule : public testing::TestWithParam<TapCase> {};

TEST_P(ConsoleTapRule, OpensOnlyOnTheRequiredTapOfAWindow) {
  ConsoleTaps taps;
  std::vector<std::size_t> opened;
  const auto& seconds = GetParam().seconds;
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    // Keeps the positions of the opening taps, counted from 0, so the seventh tap is recorded as
    // 6.
    if (taps.tap(seconds[i])) opened.push_back(i);
  }
  EXPECT_EQ(opened, GetParam().opens);
}

// Makes several taps within one second. The round brackets matter: braces would build a list of
// the two numbers instead of repeated values.
std::vector<std::int64_t> repeat(std::int64_t second, int times) {
  return std::vector<std::int64_t>(static_cast<std::size_t>(times), second);
}

// Takes the first list by value, so appending changes only the local copy.
std::vector<std::int64_t> join(std::vector<std::int64_t> a, const std::vector<std::int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

static_assert(ConsoleTaps::kRequiredTaps == 7 && ConsoleTaps::kWindowSeconds == 5,
              "the cases below and the README are written for 7 taps in 5 seconds");

// Six taps at 100 and one at 104 open on index 6, since 4 seconds is inside the window. At 105 the
// window is over, so the count restarts and the seventh tap from there, index 12, opens. Taps one
// second apart put at most five into a window and open nothing.
INSTANTIATE_TEST_SUITE_P(
    Taps, ConsoleTapRule,
    testing::Values(
        TapCase{"seven_at_once", repeat(100, 7), {6}},
        TapCase{"more_in_the_same_window_open_nothing", repeat(100, 20), {6}},
        TapCase{"last_second_of_the_window_counts", join(repeat(100, 6), {104}), {6}},
        TapCase{
            "a_tap_at_the_window_length_starts_anew", join(repeat(100, 6), repeat(105, 7)), {12}},
        TapCase{"spread_wider_than_the_window_never_open",
                {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113},
                {}},
        TapCase{"a_later_window_opens_again", join(repeat(100, 7), repeat(200, 7)), {6, 13}},
        TapCase{"six_are_not_enough", repeat(100, 6), {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsScreen, QuickTapsOpenTheConsoleOverTheScreenSilently) {
  start();
  // Six taps must leave the console closed; the seventh, still inside the window, opens it.
  tapAdmin(ConsoleTaps::kRequiredTaps - 1);
  EXPECT_EQ(state()["popups"], Json::array());
  tapAdmin(1);
  ASSERT_TRUE(consoleOpen());
  EXPECT_EQ(clicks(), 0u);
  // The texts and the layer behind them are checked on the popup object, so it is looked up by
  // name and cast to its own type.
  auto popup = std::dynamic_pointer_cast<PopInput>(mgr_popup().find(PopInput::kName));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->alertTitle->text, "Backdoor");
  EXPECT_EQ(popup->alertMsg->text, "Enter text in the input box");
  ASSERT_EQ(popup->bg->numChildren(), 1u);  // the modal layer, which the screen shows through
  EXPECT_DOUBLE_EQ(popup->bg->children().front()->alpha, 0);
  // The screen stays fully visible but takes no touches.
  EXPECT_TRUE(visible("btn_back"));
  // Visibility alone would not show that the modal layer blocks touches, so the driver has to
  // report the tap as refused.
  EXPECT_FALSE(driver.tap("btn_back").ok());
  EXPECT_EQ(scene(), "scn_info");
}

TEST_F(SettingsScreen, TapsSlowerThanTheWindowNeverOpenTheConsole) {
  start();
  // This makes 21 taps, three times the required number, but with a second between them no window
  // holds more than five.
  for (int i = 0; i < 3 * ConsoleTaps::kRequiredTaps; ++i) {
    tap("btn_admin");
    wait(1000);
  }
  EXPECT_EQ(state()["popups"], Json::array());
}

// Four taps before leaving and three after returning make seven, all within about 1.5 seconds. The
// count therefore has to outlive a single visit to the screen.
TEST_F(SettingsScreen, TheTapCountSurvivesLeavingTheScreen) {
  start();
  tapAdmin(4);
  tap("btn_back");
  wait(300);
  tap("btn_setting");
  wait(300);
  tapAdmin(3);
  EXPECT_TRUE(consoleOpen());
}

TEST_F(SettingsScreen, CancelRunsNothing) {
  start();
  const Json before = playerSettings();
  tapAdmin();
  // A real command is typed, so running it by mistake would set skip, reveal and remove to 0 and
  // show in the comparison.
  ASSERT_TRUE(driver.type("no hints").ok());
  tap("btn_cancel");
  wait(100);
  EXPECT_EQ(state()["popups"], Json::array());
  EXPECT_EQ(playerSettings(), before);
}

// ---- The console's words ---------------------------------------------------------------------

// The settings screen with the update check pointed at a local server.
class SettingsConsole : public SettingsScreen {
 protected:
  // Everything is written before a test calls start(). The presets give the keys that some words
  // remove a value beforehand, so that a removal can be seen.
  void SetUp() override {
    SettingsScreen::SetUp();
    server.answer("/update", testsupport::Answer{200, "{}"});
    const auto shipped =
        platform::Files::readPath(std::filesystem::path(WORDPIC_SOURCE_DIR) / "res/dat/cfgex.jsn");
    ASSERT_TRUE(shipped);
    // The shipped configuration is kept as it is except for the address of the update check.
    Json cfgex = Json::parse(*shipped);
    cfgex["updateCheckUrl"]["default"] = server.url("/update?");
    writeRes("dat/cfgex.jsn", platform::dumpJson(cfgex));
    // Checked just now: no check is due by the interval.
    presetSettings({{"updateshort", 1},
                    {"u_vungle_mins", 5},
                    {"_testupdateCID", 77},
                    {"lastupdate", platform::ManualClock::kDefaultWallStart}});
  }
  // The campaign of each update request received. A request without one still adds an empty
  // string, so the size is the number of checks.
  std::vector<std::string> checks() const {
    std::vector<std::string> cids;
    for (const auto& request : server.requestsTo("/update")) {
      cids.push_back(request.params.count("cid") ? request.params.at("cid") : "");
    }
    return cids;
  }

  // gtest builds a new fixture for each test, so every test has a server with no requests from
  // another one.
  testsupport::HttpServer server;
};

struct WordCase {
  const char* name;
  const char* word;
  Json changes;                      // settings keys changed (null: removed)
  std::vector<const char*> flagsOn;  // configuration values switched on
  // Empty means that the word must not cause a check.
  std::optional<std::string> cid;    // the campaign of the check run at once
};

void PrintTo(const WordCase& c, std::ostream* os) {
  *os << c.name;
}

class ConsoleWord : public SettingsConsole, public testing::WithParamInterface<WordCase> {};

TEST_P(ConsoleWord, ChangesWhatItNamesAndNothingElse) {
  const WordCase& c = GetParam();
  start();
  // No request may have come before the word is entered, so one seen later belongs to the word.
  ASSERT_TRUE(checks().empty());
  // The expectation is the state before the word with the listed changes applied. Comparing whole
  // documents afterwards also catches a change to a key that the case does not name.
  Json expected = playerSettings();
  for (const auto& [key, value] : c.changes.items()) {
    if (value.is_null()) {
      expected.erase(key);
    } else {
      expected[key] = value;
    }
  }
  const Json configBefore = cfg().values();

  enter(c.word);

  EXPECT_EQ(playerSettings(), expected);
  Json configExpected = configBefore;
  // Flags are set in the running configuration, which is compared apart from the stored settings.
  for (const char* flag : c.flagsOn) configExpected[flag] = true;
  EXPECT_EQ(cfg().values(), configExpected);
  if (c.cid) {
    // Asked at once, whatever the interval says.
    ASSERT_TRUE(testsupport::pumpUntil([this] { return checks().size() == 1; }));
    EXPECT_EQ(checks().front(), *c.cid);
  } else {
    // Gives an unwanted request 50 ms to arrive before its absence is checked.
    testsupport::pumpFor(50);
    EXPECT_TRUE(checks().empty());
  }
}

// The last value of a row is the campaign, and {} there is an empty optional. "video wait" turns
// the preset 5 into 1, while "no video wait" removes the key. Removing the preset campaign 77
// makes the check ask with "1".
INSTANTIATE_TEST_SUITE_P(
    Words, ConsoleWord,
    testing::Values(
        WordCase{"debug_on", "debug on", Json::object(), {"debug", "debuglog"}, {}},
        WordCase{"no_hints", "no hints", {{"skip", 0}, {"reveal", 0}, {"remove", 0}}, {}, {}},
        WordCase{"short_reminders", "short reminders", Json::object(), {"debugnotification"}, {}},
        WordCase{
            "normal_update_interval", "normal update interval", {{"updateshort", nullptr}}, {}, {}},
        WordCase{"short_update_interval", "short update interval", {{"updateshort", 1}}, {}, {}},
        WordCase{"no_video_wait", "no video wait", {{"u_vungle_mins", nullptr}}, {}, {}},
        WordCase{"video_wait", "video wait", {{"u_vungle_mins", 1}}, {}, {}},
        WordCase{"normal_update_campaign",
                 "normal update campaign",
                 {{"_testupdateCID", nullptr}},
                 {},
                 "1"},
        WordCase{"test_update_campaign",
                 "test update campaign",
                 {{"_testupdateCID", 9999}},
                 {},
                 "9999"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsConsole, DebugOnWritesTheSettingsFileUnscrambled) {
  start();
  // Before the word the file must start with "zzz", so it is not readable as JSON yet.
  ASSERT_TRUE(readDoc("settings.jsn").value_or("").starts_with("zzz"));
  enter("debug on");
  // The second word changes settings after debugging is on, which gives the file new content. Its
  // skip value of 0 must then be readable as plain JSON.
  enter("no hints");
  const std::string written = readDoc("settings.jsn").value_or("");
  EXPECT_EQ(Json::parse(written, nullptr, false).value("skip", -1), 0) << written.substr(0, 40);
}

// Words near the commands, in other scripts, with control characters, empty and huge.
std::vector<std::string> strangeWords() {
  std::string huge(10'000, 'a');
  std::string hugeCommand;
  while (hugeCommand.size() < 10'000) hugeCommand += "no hints";
  // The explicit lengths keep the zero byte inside the strings: "no hints" has 8 characters, so 9
  // includes the zero. Without a length the text would end before it and become the real command.
  return {"",
          "No hints",
          "no hints ",
          " no hints",
          "nohints",
          "no  hints",
          "no hints\n",
          "no\thints",
          std::string("no hints\0", 9),
          std::string("no hints\0x", 10),
          "debug on\r",
          "DEBUG ON",
          "لا تلميحات",
          "\xd9\x84\xd8\xa7",  // Arabic letters, no command
          std::string("\x01\x02\x1b[2J\x7f", 7),
          "\xff\xfe invalid UTF-8",
          std::move(huge),
          std::move(hugeCommand)};
}

TEST_F(SettingsConsole, AnyOtherWordDoesNothing) {
  start();
  const Json before = playerSettings();
  const Json configBefore = cfg().values();
  for (const std::string& word : strangeWords()) {
    // Shortens the huge words and escapes control characters, so the failure message stays
    // readable.
    SCOPED_TRACE(testing::PrintToString(word.substr(0, 40)));
    // Calls the command directly, which also covers words independently of what the text box
    // accepts. The result false means that the word was not recognised.
    EXPECT_FALSE(runConsoleCommand(word));
  }
  EXPECT_EQ(playerSettings(), before);
  EXPECT_EQ(cfg().values(), configBefore);
  testsupport::pumpFor(50);
  EXPECT_TRUE(checks().empty());
}

TEST_F(SettingsConsole, StrangeWordsTypedIntoTheBoxDoNothing) {
  start();
  const Json before = playerSettings();
  const Json configBefore = cfg().values();
  // The same rule through the real box. enter() also demands for each word that the console opens,
  // takes the text and closes on "Ok".
  for (const std::string& word : {std::string("لا تلميحات"), std::string("no hints\x01"),
                                  std::string(10'000, 'x'), std::string("no hints ")}) {
    SCOPED_TRACE(word.substr(0, 40));
    enter(word);
  }
  EXPECT_EQ(playerSettings(), before);
  EXPECT_EQ(cfg().values(), configBefore);
  EXPECT_EQ(scene(), "scn_info");
}

}  // namespace
