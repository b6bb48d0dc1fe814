// The checked-in QA scenarios of tests/scripts/, played by the real binary headless on the
// sample game with a fresh documents folder; each test reads the states the script dumped. The
// fixed catalogue of tests/data/fixed_catalogue (levels of 11, 11, 11, 11, 12 and 12 rounds)
// stands in front of the shipped one, so that the rounds the scripts name stay where they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/binary_run.h"
#include "support/dump_query.h"

namespace {

const std::string kScripts = std::string(WORDPIC_SOURCE_DIR) + "/tests/scripts/";

class Scenario : public BinaryEnv {
 protected:
  Scenario() { resources = {"tests/data/fixed_catalogue", "res"}; }
  // Plays tests/scripts/NAME.script and fails the test when a step failed.
  void play(const std::string& name) {
    const BinaryRun result = runFile(kScripts + name + ".script");
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
};

using dump_query::element;
using dump_query::events;
using dump_query::shown;
using dump_query::textOf;

// The round events of playing level 1 through: each of its 11 rounds completed, then the level-up.
std::vector<std::string> levelOneRoundEvents() {
  std::vector<std::string> rounds;
  for (int r = 1; r <= 11; ++r) rounds.push_back("Complete round=" + std::to_string(r));
  rounds.push_back("LevelUp");
  return rounds;
}

TEST_F(Scenario, AFirstRunSolvesTwoRoundsFromTheMainMenu) {
  play("first_run");
  const Json menu = state("menu.json");
  EXPECT_EQ(menu["scene"], "scn_mainmenu");
  EXPECT_TRUE(shown(menu, "btn_start"));
  EXPECT_FALSE(shown(menu, "bg_alldone"));

  const Json round1 = state("round1.json");
  EXPECT_EQ(round1["scene"], "scn_guess");
  EXPECT_EQ(textOf(round1, "lbl_round"), "1");
  EXPECT_TRUE(shown(round1, "btn_key14"));  // the keys have popped in

  // The popup advances the progress as it opens.
  const Json complete = state("complete1.json");
  EXPECT_EQ(complete["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(complete["settings"]["round"], 2);
  // On the desktop a save is done once its file is renamed into place.
  EXPECT_EQ(complete["save"], Json::parse(R"({"status":"saved","problem":null})"));

  const Json round3 = state("round3.json");
  EXPECT_EQ(round3["scene"], "scn_guess");
  EXPECT_EQ(round3["popups"], Json::array());
  EXPECT_EQ(round3["settings"]["round"], 3);
  EXPECT_EQ(textOf(round3, "lbl_round"), "3");
  EXPECT_EQ(events(round3, "round"),
            (std::vector<std::string>{"Complete round=1", "Complete round=2"}));
}

TEST_F(Scenario, LevelOnePlaysWithTheKeyboardsFocusRingAlone) {
  play("keyboard_level_one");
  EXPECT_EQ(state("menu.json")["focus"], "btn_start");
  const Json round1 = state("round1.json");
  EXPECT_EQ(round1["scene"], "scn_guess");
  EXPECT_EQ(round1["focus"], "btn_key1") << "the first key, once the keys have popped";
  const Json complete = state("complete1.json");
  EXPECT_EQ(complete["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(complete["focus"], "btn_continue");
  EXPECT_EQ(complete["settings"]["round"], 2);

  const Json levelup = state("levelup.json");
  EXPECT_EQ(levelup["popups"], Json::array({"pop_levelup"}));
  EXPECT_EQ(levelup["focus"], "btn_continue");
  EXPECT_EQ(levelup["settings"]["maxlevel"], 2);

  const Json level2 = state("level2.json");
  EXPECT_EQ(level2["popups"], Json::array());
  EXPECT_EQ(textOf(level2, "lbl_level"), "Level 2");
  ASSERT_FALSE(events(level2, "level").empty());
  EXPECT_EQ(events(level2, "level").back(), "LevelUp level=2");
  EXPECT_EQ(events(level2, "round"), levelOneRoundEvents()) << "every round of level 1, in order";
}

TEST_F(Scenario, LevelOnePlaysWithTheGamepadAlone) {
  play("pad_level_one");
  EXPECT_EQ(state("menu.json")["focus"], Json()) << "no ring before the pad is used";
  const Json round1 = state("round1.json");
  EXPECT_EQ(round1["scene"], "scn_guess") << "Start played";
  EXPECT_EQ(round1["focus"], "btn_key1");
  const Json complete = state("complete1.json");
  EXPECT_EQ(complete["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(complete["focus"], "btn_continue");
  EXPECT_EQ(complete["settings"]["round"], 2);
  const Json levelup = state("levelup.json");
  EXPECT_EQ(levelup["popups"], Json::array({"pop_levelup"})) << "A pressed Continue";
  EXPECT_EQ(levelup["settings"]["maxlevel"], 2);
  const Json level2 = state("level2.json");
  EXPECT_EQ(level2["popups"], Json::array()) << "Start continued";
  EXPECT_EQ(textOf(level2, "lbl_level"), "Level 2");
  EXPECT_EQ(events(level2, "round"), levelOneRoundEvents()) << "every round of level 1, in order";
}

TEST_F(Scenario, ARoundAndALevelUpPlayWithTheGamepadAlone) {
  play("pad_level_up");
  const Json round11 = state("round11.json");
  EXPECT_EQ(round11["scene"], "scn_guess") << "Start played";
  EXPECT_EQ(textOf(round11, "lbl_round"), "11");
  EXPECT_EQ(round11["focus"], "btn_key1");
  const Json complete = state("complete.json");
  EXPECT_EQ(complete["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(complete["focus"], "btn_continue");
  const Json levelup = state("levelup.json");
  EXPECT_EQ(levelup["popups"], Json::array({"pop_levelup"})) << "A pressed Continue";
  EXPECT_EQ(levelup["settings"]["maxlevel"], 2);
  const Json level2 = state("level2.json");
  EXPECT_EQ(level2["popups"], Json::array()) << "Start continued";
  EXPECT_EQ(textOf(level2, "lbl_level"), "Level 2");
  EXPECT_EQ(state("shoulder.json")["focus"], "btn_key3") << "two steps along the pad's letters";
  EXPECT_EQ(state("menu.json")["scene"], "scn_mainmenu") << "B went back";
}

TEST_F(Scenario, TheLastRoundOfLevelOneLevelsUpWithItsReward) {
  options = {"--device", "android"};  // under a store, so that round 12 offers the rate reminder
  play("level_up");
  const Json levelup = state("levelup.json");
  EXPECT_EQ(levelup["popups"], Json::array({"pop_levelup"}));
  EXPECT_EQ(levelup["settings"]["round"], 12);
  EXPECT_EQ(levelup["settings"]["maxlevel"], 2);
  EXPECT_EQ(levelup["settings"]["reveal"], 4);  // the sample's 3, plus 1 for reaching level 2
  EXPECT_EQ(textOf(levelup, "lbl_add"), "+1");

  const Json level2 = state("level2.json");
  EXPECT_EQ(level2["scene"], "scn_guess");
  EXPECT_EQ(level2["popups"], Json::array());
  EXPECT_EQ(textOf(level2, "lbl_level"), "Level 2");
  EXPECT_EQ(textOf(level2, "lbl_round"), "12");
  EXPECT_EQ(textOf(level2, "lbl_reveal"), "4");
  EXPECT_EQ(events(level2, "level"),
            (std::vector<std::string>{"Complete level=1", "LevelUp level=2"}));
  EXPECT_TRUE(level2["alert"].is_object()) << "round 12 offers the rate reminder";

  // Back on the main menu the round is remembered.
  const Json menu = state("menu.json");
  EXPECT_EQ(menu["scene"], "scn_mainmenu");
  EXPECT_EQ(textOf(menu, "lbl_round"), "12");
}

TEST_F(Scenario, TheRateReminderComesOnlyWhereThereIsAStoreToRateIn) {
  for (const auto& [profile, asked] :
       {std::pair{"android", true}, std::pair{"iphone", true}, std::pair{"", false}}) {
    SCOPED_TRACE(*profile ? profile : "desktop");
    TearDown();  // a fresh folder: documents and dumps of this run alone
    SetUp();
    options = *profile ? std::vector<std::string>{"--device", profile} : std::vector<std::string>{};
    play("rate_reminder");
    const Json round12 = state("round12.json");
    EXPECT_EQ(round12["scene"], "scn_guess");
    EXPECT_EQ(round12["alert"].is_object(), asked);
    if (asked) {
      EXPECT_EQ(round12["alert"]["title"], "Enjoying Wordpic?");
    } else {
      EXPECT_EQ(round12["settings"]["maxrate"], 12);  // settled: not asked on this round again
    }
  }
}

// A desktop player meets no ads at all; QA, with the stand-in switched on by the script or by
// the build's configuration, meets the stand-in's banner, video offer and interstitial.
TEST_F(Scenario, TheDesktopShowsNoAdsUnlessTheStandInIsOn) {
  const auto script = platform::Files::readPath(kScripts + "desktop_ads.script");
  ASSERT_TRUE(script);
  for (const bool standIn : {false, true}) {
    SCOPED_TRACE(standIn ? "with the stand-in" : "a player's desktop");
    TearDown();  // a fresh folder: documents and dumps of this run alone
    SetUp();
    const BinaryRun result = run((standIn ? "ads stand-in on\n" : "") + *script);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Json guess = state("guess.json");
    EXPECT_EQ(guess["scene"], "scn_guess");
    EXPECT_EQ(guess["adState"]["banner"], standIn ? "bottom" : "hidden");
    EXPECT_EQ(guess["adState"]["page"], "none");
    if (!standIn) {
      EXPECT_EQ(guess["ads"], Json::array()) << "no network is even started";
    }

    const Json reveal = state("reveal.json");
    EXPECT_EQ(reveal["popups"], Json::array({"pop_buyreveal"}));
    EXPECT_EQ(shown(reveal, "btn_watch"), standIn);
    EXPECT_EQ(shown(reveal, "lbl_watch"), standIn);
    EXPECT_TRUE(shown(reveal, "btn_cancel"));

    // The second Play press is the one the start interstitial's rule lets through.
    const Json again = state("again.json");
    EXPECT_EQ(again["scene"], "scn_guess");
    EXPECT_EQ(again["adState"]["page"], standIn ? "interstitial" : "none");
    EXPECT_EQ(again["settings"]["u_cb_start_times"], 3) << "the rule counts either way";
  }
}

TEST_F(Scenario, TheLastRoundOfTheCatalogueEndsOnTheAllDonePanel) {
  play("all_done");
  const Json levelup = state("levelup.json");
  EXPECT_EQ(levelup["popups"], Json::array({"pop_levelup"}));
  EXPECT_EQ(textOf(levelup, "lbl_level"), "Level 7");  // the level after the last of six

  const Json done = state("alldone.json");
  EXPECT_EQ(done["scene"], "scn_mainmenu");
  // One past the last of the 68 pictures. The stored round goes beyond the catalogue instead of
  // stopping at 68.
  EXPECT_EQ(done["settings"]["round"], 69);
  EXPECT_TRUE(shown(done, "bg_alldone"));
  EXPECT_FALSE(shown(done, "btn_start"));
  EXPECT_EQ(textOf(done, "lbl_alldonecontent"), "Amazing! You solved all 68 pictures in 6 levels.");
  const auto sent = events(done, "round");
  // Guards the index below: with fewer than two events, size() - 2 would wrap round to a huge
  // unsigned number.
  ASSERT_GE(sent.size(), 2u);
  // Only the last two entries are compared, so the test does not depend on how many rounds the
  // script plays before them.
  EXPECT_EQ(sent[sent.size() - 2], "Complete round=68");
  EXPECT_EQ(sent.back(), "AllDone round=69");
}

TEST_F(Scenario, AWrongFullGridTurnsRedUntilACellIsCleared) {
  play("wrong_grid");
  const Json wrong = state("wrong.json");
  ASSERT_EQ(wrong["scene"], "scn_guess");
  // The whole row has to be red, not just one cell.
  for (const char* cell : {"lbl_grid1", "lbl_grid2", "lbl_grid3"}) {
    EXPECT_EQ(element(wrong, cell)["color"], "#ff0000") << cell;
  }
  // back() on an empty array is undefined, so an empty sound list has to stop the test here.
  ASSERT_FALSE(wrong["sounds"].empty());
  EXPECT_EQ(wrong["sounds"].back()["name"], "audio/s_wrong.mp3");
  EXPECT_EQ(wrong["vibrations"].size(), 1u);
  // A dump leaves out settings that were not stored, so a missing round counts as 1.
  EXPECT_EQ(wrong["settings"].value("round", 1), 1);  // not advanced

  const Json cleared = state("cleared.json");
  // An empty cell holds a single space, not an empty text.
  EXPECT_EQ(textOf(cleared, "lbl_grid1"), " ");
  // This cell was not the one cleared: emptying one cell turns the others white again too.
  EXPECT_EQ(element(cleared, "lbl_grid2")["color"], "#ffffff");

  const Json solved = state("solved.json");
  EXPECT_EQ(solved["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(solved["settings"]["round"], 2);
}

TEST_F(Scenario, AResumeAfterMoreThanAnHourOnTheGuessScreenReturnsToTheMainMenu) {
  // Together with the next test this pins both sides of the one-hour limit on the real binary,
  // where the lifecycle tests use bare scenes.
  play("resume_long");
  EXPECT_EQ(state("resumed.json")["scene"], "scn_mainmenu");
}

TEST_F(Scenario, AResumeAfterExactlyAnHourKeepsTheGuessScreen) {
  play("resume_hour");
  EXPECT_EQ(state("resumed.json")["scene"], "scn_guess");
}

TEST_F(Scenario, EscapeLeavesTheSettingsScreenAndClosesAHintPopup) {
  // The script has two halves. The first opens the settings screen and leaves it with Escape. The
  // second sets reveal to 0 before the round starts, because with reveals in hand btn_reveal would
  // spend one instead of opening pop_buyreveal.
  const BinaryRun result =
      run("wait 300\ntap btn_setting\nwait 800\nkey Escape\nwait 800\ndump back.json\n"
          "setting reveal 0\ntap btn_start\nwait 2500\ntap btn_reveal\nwait 800\ndump open.json\n"
          "key Escape\nwait 800\ndump closed.json\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(state("back.json")["scene"], "scn_mainmenu");
  EXPECT_EQ(state("open.json")["popups"], Json::array({"pop_buyreveal"}));
  const Json closed = state("closed.json");
  // The one Escape is used up by the popup; the guess screen below must not close with it.
  EXPECT_EQ(closed["scene"], "scn_guess");
  EXPECT_EQ(closed["popups"], Json::array());
  EXPECT_EQ(closed["settings"]["reveal"], 0);  // closing earns nothing
}

}  // namespace
