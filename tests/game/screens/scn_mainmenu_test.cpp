/*
 * Plays the main menu through the real start-up and checks what it shows, stores, plays and opens.
 * A test first puts its presets, overrides, device or build in place, then calls start() and reads
 * the result from the state dump and the element helpers. The screens the menu leads to are empty
 * scenes, so a change of screen is checked by name alone. Settings changed after the start are
 * shown through revisit(), which leaves the menu and comes back. Parameterised fixtures repeat a
 * test for several devices, restart answers and target screens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/xadbar.h"
#include "game/model/mgr_game.h"
#include "game/screens/screen_env.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/native/alert.h"
#include "platform/notify.h"
#include "platform/scene.h"
#include "platform/services/ads.h"
#include "support/http_server.h"

namespace {

// The screens the menu leads to, until they exist: they only have to be reachable by name.
class Destination : public platform::Scene {};

// Fixture for the menu's tests. Values that depend on the loaded game, such as the total number of
// rounds, can be asked for only after start().
class MainMenu : public ScreenEnv {
 protected:
  // Starts the game and makes the screens the menu goes to known.
  void start() {
    ASSERT_TRUE(startGame());
    for (const char* name : {"scn_guess", "scn_info"}) {
      // Both names build the same empty type, so only the name tells the two screens apart.
      platform::scenes().define(name, [] { return std::make_unique<Destination>(); });
    }
  }
  // Collects one field from each entry of a list in the dump, for example "name" from "events". An
  // entry without the field gives an empty string, so the number of entries is kept.
  std::vector<std::string> services(const char* kind, const char* field) const {
    std::vector<std::string> seen;
    const Json dumped = state();
    for (const Json& entry : dumped[kind]) seen.push_back(entry.value(field, ""));
    return seen;
  }
  std::vector<std::string> sounds() const { return services("sounds", "name"); }
  std::string scene() const { return state().value("scene", ""); }
  // The clicks heard so far.
  static std::vector<std::string> clicks(std::size_t count) {
    // Tests compare this with the whole list of sounds, so an unexpected other sound fails them
    // just as a missing click does.
    return std::vector<std::string>(count, kClick);
  }
  // Shows the menu again after the settings changed, as a return from another screen does.
  void revisit() {
    // The detour through the empty screen makes the menu show itself anew and read the settings
    // again.
    platform::scenes().goTo("scn_info");
    wait(100);
    platform::scenes().goTo("scn_mainmenu");
    wait(100);
  }

  static constexpr const char* kClick = "audio/s_click.mp3";

  // A feed of one picture and the picture itself in the cross-promotion cache.
  // The shipped game names no promotion server: the bar's tests name one where nothing listens
  // (the cache is all they show).
  static void configureAFeedAddress() {
    cfg().setForRun("xadbarUrl", testsupport::HttpServer::refusingUrl("/ad/"));
  }
  // Has to leave both files behind: the feed names the picture's address, and the picture is
  // stored under the name derived from that same address. A shipped button image serves as the
  // picture.
  void cacheCrossPromotion() const {
    const std::string address = "https://promo.example/one.png";
    const Json feed = {{"ads", Json::array({{{"img", address}, {"url", "https://apps.example"}}})}};
    const auto picture =
        platform::Files::readPath(std::filesystem::path(WORDPIC_SOURCE_DIR) / "res/ui/btn_hi.png");
    ASSERT_TRUE(picture);
    ASSERT_TRUE(platform::Files::writePath(root / "caches" / Xadbar::kFeedFile, feed.dump()));
    ASSERT_TRUE(
        platform::Files::writePath(root / "caches" / Xadbar::pictureName(address), *picture));
  }
};

TEST_F(MainMenu, WithRoundsLeftShowsPlayTheRoundAndTheVersion) {
  // Fixes the wording, so the test depends on the two numbers filled in and not on the shipped
  // text.
  overrideStrings("lang/clang_en.jsn", {{"setLevel", "Level {1} round {2}"}});
  presetSettings({{"round", 14}});
  start();
  ASSERT_EQ(scene(), "scn_mainmenu");
  // The game itself splits the round into level and position, so the test holds for any division
  // of the sample's rounds.
  const auto [level, position] = mgr_game().getLevelandRound(14);
  EXPECT_EQ(text("lbl_level"),
            "Level " + std::to_string(level) + " round " + std::to_string(position));
  EXPECT_EQ(text("lbl_round"), "14");
  EXPECT_EQ(text("lbl_version"), "Version 1.0.0");
  EXPECT_EQ(element("lbl_version").value("color", ""), "#a3968b");
  // The elements of normal play must show and those of the all-done panel must not. The next test
  // expects the reverse for the same two lists.
  for (const char* id : {"btn_start", "spr_star", "spr_logo", "lbl_round", "bg_roundinfo"}) {
    EXPECT_TRUE(visible(id)) << id;
  }
  for (const char* id : {"bg_alldone", "lbl_alldonecontent", "btn_sharealldone",
                         "btn_alldonefacebook", "btn_alldonetwitter", "btn_alldoneemail"}) {
    EXPECT_FALSE(visible(id)) << id;
  }
  EXPECT_TRUE(text("lbl_beat")->starts_with("You beat ")) << *text("lbl_beat");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(MainMenu, AfterTheLastRoundShowsTheAllDonePanelAndCancelsReminders) {
  overrideStrings("lang/clang_en.jsn", {{"setLevel", "Level {1} round {2}"}});
  // Starts in an ordinary round because the total is known only once the game is loaded.
  presetSettings({{"round", 1}});
  start();
  const long long total = mgr_game().getTotalRound();
  const int levels = mgr_game().gamelevelcount;
  ASSERT_GT(total, 0);
  // Back to a fresh run that starts past the last round, with a reminder pending.
  mgr_settings().set("round", total + 1);
  // Scheduled before the menu is shown again, since showing it in the all-done state is what has
  // to cancel the reminder.
  platform::notifications().schedule(3600, "Come back", "alarm.caf");
  revisit();

  // One past the last round counts as the first round of a level that does not exist, hence levels
  // + 1 and round 1.
  EXPECT_EQ(text("lbl_level"), "Level " + std::to_string(levels + 1) + " round 1");
  EXPECT_EQ(text("lbl_alldonecontent"), "Amazing! You solved all " + std::to_string(total) +
                                            " pictures in " + std::to_string(levels) + " levels.");
  EXPECT_TRUE(platform::notifications().pending().empty());
  for (const char* id : {"btn_start", "spr_star", "spr_logo", "lbl_round", "bg_roundinfo"}) {
    EXPECT_FALSE(visible(id)) << id;
  }
  for (const char* id : {"bg_alldone", "lbl_alldonecontent", "btn_sharealldone",
                         "btn_alldonefacebook", "btn_alldonetwitter", "btn_alldoneemail"}) {
    EXPECT_TRUE(visible(id)) << id;
  }
}

// A device profile and the social buttons expected on it.
struct StoreCase {
  const char* name;
  const char* profile;
  bool twitter;
  bool facebook;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.name;
}

class MainMenuOnDevice : public MainMenu, public testing::WithParamInterface<StoreCase> {};

// Each device in both states: sharing the game and the achievement offers what the device has.
TEST_P(MainMenuOnDevice, OffersOnlyTheSocialButtonsTheDeviceHas) {
  const StoreCase& c = GetParam();
  // The device is chosen before the start, so the menu is built for it from its first showing.
  platform::device().use(*platform::findProfile(c.profile));
  start();
  const long long total = mgr_game().getTotalRound();
  // Round 2 is ordinary play, and total + 1 is the all-done state.
  for (const long long round : {2LL, total + 1}) {
    SCOPED_TRACE(round);
    mgr_settings().set("round", round);
    revisit();
    const bool allDone = round > total;
    // The buttons for sharing the game depend on the device alone and must look the same in both
    // states.
    EXPECT_EQ(visible("btn_twitter"), c.twitter);
    EXPECT_EQ(visible("btn_facebook"), c.facebook);
    EXPECT_TRUE(visible("btn_email"));
    EXPECT_EQ(visible("btn_alldonetwitter"), allDone && c.twitter);
    EXPECT_EQ(visible("btn_alldonefacebook"), allDone && c.facebook);
    // On the all-done panel the mail and share buttons go together with Facebook. The kindle
    // profile therefore shows none of them, although btn_email stays visible there.
    EXPECT_EQ(visible("btn_alldoneemail"), allDone && c.facebook);
    EXPECT_EQ(visible("btn_sharealldone"), allDone && c.facebook);
  }
}

// The three rows cover both networks, Facebook alone and neither.
INSTANTIATE_TEST_SUITE_P(Stores, MainMenuOnDevice,
                         testing::Values(StoreCase{"iphone", "iphone", true, true},
                                         StoreCase{"android", "android", false, true},
                                         StoreCase{"amazon", "kindle", false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainMenu, SoundSwitchFollowsTheSettingAndClicksOnlyWhenSwitchedOn) {
  presetSettings({{"Settings.Sound", 0}});
  start();
  EXPECT_FALSE(visible("btn_sound_turnon"));
  EXPECT_TRUE(visible("btn_sound_turnoff"));

  // The visible face shows that sound is off. The tap switches it on and is heard as a click.
  tap("btn_sound_turnoff");
  EXPECT_TRUE(visible("btn_sound_turnon"));
  EXPECT_FALSE(visible("btn_sound_turnoff"));
  EXPECT_EQ(mgr_settings().get("Settings.Sound"), 1);
  EXPECT_EQ(sounds(), clicks(1));

  tap("btn_sound_turnon");
  EXPECT_FALSE(visible("btn_sound_turnon"));
  EXPECT_TRUE(visible("btn_sound_turnoff"));
  EXPECT_EQ(mgr_settings().get("Settings.Sound"), 0);
  // Still one click: the tap that switches sound off adds nothing to the list.
  EXPECT_EQ(sounds(), clicks(1));
}

TEST_F(MainMenu, SettingsOfTheWrongTypeReadAsAbsent) {
  // Both values are strings where numbers are expected. The round then reads as the first one and
  // the sound as on.
  presetSettings({{"round", "seven"}, {"Settings.Sound", "off"}});
  start();
  ASSERT_EQ(scene(), "scn_mainmenu");
  EXPECT_EQ(text("lbl_level"), "Level 1");
  EXPECT_TRUE(visible("btn_start"));
  EXPECT_TRUE(visible("btn_sound_turnon"));  // only 0 switches sound off
  EXPECT_FALSE(visible("btn_sound_turnoff"));
}

TEST_F(MainMenu, ArabicBuildWritesOrdinalLevelsAndArabicDigits) {
  useArabicBuild();
  presetSettings({{"round", 14}});
  start();
  const auto [level, position] = mgr_game().getLevelandRound(14);
  // Here the level is written as an ordinal word. If there is no word for it, the "?" makes the
  // comparison fail instead of the test throwing.
  EXPECT_EQ(text("lbl_level"),
            "المستوى " + MgrGame::convertNumsToArabic(level, "ordinal").value_or("?"));
  // The figure has a random part: check its form, Arabic digits and a decimal comma.
  const std::string beat = text("lbl_beat").value_or("");
  const std::string prefix = "لقد تفوقت على ";
  // Checked before the cut below, which removes the prefix by its length in bytes.
  ASSERT_TRUE(beat.starts_with(prefix)) << beat;
  const std::string figure = beat.substr(prefix.size());
  EXPECT_TRUE(figure.ends_with("٪")) << figure;
  // Walks over bytes, not characters. In UTF-8 the bytes of Arabic digits lie outside the ASCII
  // range, so only a real ASCII digit can fall between '0' and '9'.
  for (const char ascii : figure) EXPECT_FALSE(ascii >= '0' && ascii <= '9') << figure;
  EXPECT_EQ(text("lbl_beatdesc"), "من جميع اللاعبين");
}

TEST_F(MainMenu, ArabicAllDoneDrawsBothTextsInTheLabelBoxes) {
  useArabicBuild();
  start();
  auto& game = mgr_game();
  // The total comes from the loaded game, so the all-done state is set after the start and shown
  // by revisit().
  mgr_settings().set("round", game.getTotalRound() + 1);
  revisit();

  const Json content = element("txt_alldonecontent");
  const Json desc = element("txt_alldonecontent_desc");
  ASSERT_TRUE(content.is_object());
  ASSERT_TRUE(desc.is_object());
  // Both numbers must be written in Arabic digits, so the expected text uses the game's own
  // conversion.
  EXPECT_EQ(content.value("text", ""),
            "رائع! لقد حللت كل الصور وعددها " +
                game.convertNumsToArabicNumber(game.getTotalRound()) + " في " +
                game.convertNumsToArabicNumber(game.gamelevelcount) + " مستويات.");
  EXPECT_EQ(desc.value("text", ""), "صور جديدة قادمة قريباً");
  // Pairs each drawn text with the layout label whose place it takes.
  for (const auto& [drawn, box] : {std::pair{content, element("lbl_alldonecontent")},
                                   std::pair{desc, element("lbl_alldonecontent_desc")}}) {
    EXPECT_EQ(drawn.value("color", ""), "#b3ada4");
    // The fallbacks differ, so a position missing from both elements fails instead of matching.
    EXPECT_DOUBLE_EQ(drawn.value("x", 0.0), box.value("x", -1.0));
    EXPECT_DOUBLE_EQ(drawn.value("y", 0.0), box.value("y", -1.0));
    // The width is checked against a fixed 480 and not against the label's box.
    EXPECT_DOUBLE_EQ(drawn.value("width", 0.0), 480);
  }
}

// One answer to the restart question. The number is the button's position counted from 1.
struct RestartCase {
  const char* name;
  bool arabic;
  int answer;
  bool restarts;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.name;
}

class MainMenuRestart : public MainMenu, public testing::WithParamInterface<RestartCase> {};

TEST_P(MainMenuRestart, AsksFirstWithYesAndRestartsOnlyOnIt) {
  const RestartCase& c = GetParam();
  if (c.arabic) useArabicBuild();
  // Round 9 makes a reset visible, because a restart goes back to round 1.
  presetSettings({{"round", 9}});
  start();
  tap("btn_restart");
  EXPECT_EQ(sounds(), clicks(1));
  const Json alert = state()["alert"];
  ASSERT_TRUE(alert.is_object());
  const std::string yes = c.arabic ? "ابدأ من جديد" : "Restart";
  ASSERT_EQ(alert["buttons"].size(), 2u);
  // Here "Restart" comes first in both builds, unlike on the settings screen, where the Arabic
  // build puts "Cancel" first.
  EXPECT_EQ(alert["buttons"][0], yes);
  // Enter and Escape answer the safe button, and it is the one drawn as the default.
  EXPECT_EQ(alert["defaultButton"], 2);
  EXPECT_EQ(alert["cancelButton"], 2);

  ASSERT_TRUE(driver.answerAlert(c.answer).ok());
  // Long enough for the fade to the guessing screen to finish when the answer was yes.
  wait(400);
  EXPECT_TRUE(state()["alert"].is_null());
  EXPECT_EQ(mgr_settings().getInt("round"), c.restarts ? 1 : 9);
  EXPECT_EQ(scene(), c.restarts ? "scn_guess" : "scn_mainmenu");
}

// Button 1 is yes in both languages, so the Arabic row uses the same answer as the English one.
INSTANTIATE_TEST_SUITE_P(Answers, MainMenuRestart,
                         testing::Values(RestartCase{"yes", false, 1, true},
                                         RestartCase{"cancel", false, 2, false},
                                         RestartCase{"arabic_yes", true, 1, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainMenu, EnterOrSpaceOnTheRestartQuestionKeepsTheProgress) {
  presetSettings({{"round", 9}});
  start();
  // Both keys are tried in one run. The first must leave the menu and the round untouched, or the
  // question could not be asked again for the second.
  for (const char* key : {"Return", "Space"}) {
    SCOPED_TRACE(key);
    tap("btn_restart");
    ASSERT_TRUE(driver.key(key).ok());
    wait(400);
    EXPECT_TRUE(state()["alert"].is_null());
    EXPECT_EQ(mgr_settings().getInt("round"), 9);
    EXPECT_EQ(scene(), "scn_mainmenu");
  }
}

TEST_F(MainMenu, LeavingWithTheConfirmationOpenForgetsIt) {
  presetSettings({{"round", 9}});
  start();
  tap("btn_restart");
  // Leaves without answering. The question must disappear with the menu and must not reset the
  // round.
  platform::scenes().goTo("scn_info");
  wait(400);
  EXPECT_TRUE(state()["alert"].is_null());
  EXPECT_EQ(mgr_settings().getInt("round"), 9);
}

// A button of the menu and the screen it must open.
struct GoToCase {
  const char* button;
  const char* scene;
};

void PrintTo(const GoToCase& c, std::ostream* os) {
  *os << c.button;
}

class MainMenuGoTo : public MainMenu, public testing::WithParamInterface<GoToCase> {};

TEST_P(MainMenuGoTo, ClicksAndFadesToTheScreen) {
  start();
  tap(GetParam().button);
  EXPECT_EQ(sounds(), clicks(1));
  wait(100);  // half way through the fade
  EXPECT_TRUE(platform::scenes().transitioning());
  // Together with the wait above this is 300 ms after the tap, when the fade is over.
  wait(200);
  EXPECT_EQ(scene(), GetParam().scene);
}

// The info and settings buttons are two ways to the same screen.
INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuGoTo,
                         testing::Values(GoToCase{"btn_start", "scn_guess"},
                                         GoToCase{"btn_info", "scn_info"},
                                         GoToCase{"btn_setting", "scn_info"}),
                         [](const auto& row) { return std::string(row.param.button); });

TEST_F(MainMenu, MoreAppsButtonsClickAndLogTheEvent) {
  useStandInAds();  // the more-apps page is an ad network's
  start();
  tap("btn_xadmore");
  tap("btn_hi");
  EXPECT_EQ(sounds(), clicks(2));
  // The extra brackets keep the comma in the list from splitting the macro's arguments.
  EXPECT_EQ(services("events", "name"), (std::vector<std::string>{"moreapps", "moreapps"}));
}

// Without an ad provider the more-apps page can never open: its buttons go, and the row of the
// round's buttons is centred without it, where the whole row stood. When a provider comes (QA
// switching the stand-in on) they come back and the row stands as the layout has it.
TEST_F(MainMenu, TheMoreAppsButtonsFollowTheAdProvider) {
  const char* row[] = {"btn_setting", "btn_restart", "btn_hi"};
  // The middle of an element, so buttons of different widths can be compared.
  auto centreX = [this](const char* id) {
    const Json e = element(id);
    return e["left"].get<double>() + e["width"].get<double>() / 2;
  };
  auto rowCentre = [&](bool withMoreApps) {
    // The row ends at btn_hi when that button shows and at btn_restart when it does not.
    const double right = centreX(withMoreApps ? "btn_hi" : "btn_restart");
    return (centreX("btn_setting") + right) / 2;
  };
  start();
  EXPECT_FALSE(visible("btn_hi"));
  EXPECT_FALSE(visible("btn_xadmore"));
  // Half the content width is the horizontal centre the row must stand on in each state, within
  // one unit.
  const double content = platform::displayConfig().content().width / 2;
  EXPECT_NEAR(rowCentre(false), content, 1);
  // Setting and restart stand two places apart, so half their distance is one step. With centres
  // at 200 and 360 the step is 80, and btn_hi must later stand 80 beyond btn_restart.
  const double pitch = (centreX("btn_restart") - centreX("btn_setting")) / 2;

  useStandInAds();
  for (const char* id : row) EXPECT_TRUE(visible(id)) << id;
  EXPECT_TRUE(visible("btn_xadmore"));
  EXPECT_NEAR(rowCentre(true), content, 1);
  EXPECT_NEAR(centreX("btn_hi") - centreX("btn_restart"), pitch, 1);
  // The sound switch's other face stands where the shown one does, ready for a press.
  EXPECT_NEAR(centreX("btn_sound_turnon"), centreX("btn_sound_turnoff"), 1);

  // Taking the provider away must move the whole row back, including the hidden face of the sound
  // switch.
  platform::ads().useStandIn(false);
  EXPECT_FALSE(visible("btn_hi"));
  EXPECT_NEAR(rowCentre(false), content, 1);
  EXPECT_NEAR(centreX("btn_sound_turnon"), centreX("btn_sound_turnoff"), 1);
  // Showing the menu again must not move a row that is already centred.
  revisit();
  EXPECT_FALSE(visible("btn_hi"));
  EXPECT_NEAR(rowCentre(false), content, 1);
}

TEST_F(MainMenu, SharesTheGameAndTheAchievementWithTheirTexts) {
  // This profile offers Twitter as well as mail, so all four shares can be made.
  platform::device().use(*platform::findProfile("iphone"));
  start();
  const std::string total = std::to_string(mgr_game().getTotalRound());
  // Each share covers the screen until the composer has answered.
  for (const char* button : {"btn_twitter", "btn_email"}) {
    tap(button);
    wait(100);
  }
  // From here on the all-done panel shows, and its buttons share the achievement instead of the
  // game.
  mgr_settings().set("round", mgr_game().getTotalRound() + 1);
  revisit();
  for (const char* button : {"btn_alldonetwitter", "btn_alldoneemail"}) {
    tap(button);
    wait(100);
  }

  const Json shares = state()["shares"];
  // Stops before the indexing below if a share is missing. The entries stand in the order of the
  // taps: two for the game, then two for the achievement.
  ASSERT_EQ(shares.size(), 4u) << shares.dump();
  EXPECT_EQ(shares[0].value("target", ""), "twitter");
  EXPECT_EQ(shares[0].value("message", ""),
            "I am playing Wordpic: guess the word behind each picture. Join me!");
  EXPECT_EQ(shares[1].value("target", ""), "email");
  // Searched for and not compared, so the mail may hold more text around the sentence.
  EXPECT_NE(shares[1].value("body", "").find("I am playing Wordpic"), std::string::npos);
  EXPECT_EQ(shares[2].value("message", ""), "I solved all " + total + " pictures! #wordpic");
  EXPECT_EQ(shares[3].value("target", ""), "email");
  EXPECT_NE(shares[3].value("body", "").find("I solved all " + total + " pictures of Wordpic!"),
            std::string::npos)
      << shares[3].dump();
  // One click for each of the four buttons and no other sound.
  EXPECT_EQ(sounds(), clicks(4));
}

TEST_F(MainMenu, AchievementShareOpensTheChooser) {
  platform::device().use(*platform::findProfile("iphone"));
  start();
  mgr_settings().set("round", mgr_game().getTotalRound() + 1);
  revisit();
  tap("btn_sharealldone");
  // The chooser must be the only popup open after this wait.
  wait(600);
  EXPECT_EQ(state()["popups"], Json::array({"pop_share"}));
}

TEST_F(MainMenu, CrossPromotionBarShowsWhenItsPicturesAreCached) {
  // The address and the cached files are in place before the start, so the bar can show on the
  // menu's first visit.
  configureAFeedAddress();
  cacheCrossPromotion();
  start();
  EXPECT_TRUE(visible("bg_ads"));
  auto bar = std::dynamic_pointer_cast<platform::Group>(
      platform::Driver::findVisible("grp_xadbar_content"));
  ASSERT_TRUE(bar);
  // The content is clipped by a mask, whose centre is checked along with it.
  EXPECT_TRUE(bar->mask);
  EXPECT_DOUBLE_EQ(bar->maskX, 320);
  EXPECT_DOUBLE_EQ(bar->maskY, 56);
  // The cached feed lists one picture, so the group holds one child.
  EXPECT_EQ(bar->numChildren(), 1u);
}

TEST_F(MainMenu, CrossPromotionBarAppearsWhenTheFeedArrives) {
  configureAFeedAddress();
  start();
  // With an empty cache and an address that refuses connections there is nothing to show yet.
  EXPECT_FALSE(visible("bg_ads"));
  cacheCrossPromotion();
  // No download can succeed here, so the test fills the cache and sends the event itself. The bar
  // must appear without a new visit to the menu.
  platform::scenes().sendEvent("xadbarready");
  EXPECT_TRUE(visible("bg_ads"));
}

TEST_F(MainMenu, LayoutWithoutARequiredElementStillOpens) {
  const auto shipped =
      platform::Files::readPath(std::filesystem::path(WORDPIC_SOURCE_DIR) / "res/scn_mainmenu.tui");
  ASSERT_TRUE(shipped);
  std::string layout = *shipped;
  // Renames the round label and the star, so neither can be found.
  for (const std::string id : {"\"lbl_round\"", "\"spr_star\""}) {
    const auto at = layout.find(id);
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, id.size(), "\"gone\"");
  }
  // The changed layout has to be written before the start that loads it.
  writeRes("scn_mainmenu.tui", layout);
  presetSettings({{"round", 3}});
  start();
  EXPECT_EQ(scene(), "scn_mainmenu");
  EXPECT_TRUE(visible("btn_start"));
  const auto lines = errorLines();
  // Each missing element must be reported once, the round label before the star, and nothing else
  // may be logged as an error.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("lbl_round"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("spr_star"), std::string::npos) << lines[1];
}

}  // namespace
