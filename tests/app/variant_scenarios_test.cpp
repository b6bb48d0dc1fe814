// The QA scenarios of the variant builds, played by the real binary headless with the variant's
// folder in front of the shipped game (--res variants/X --res res): every build's first round
// and level-up, and each clue view's own play (the zoom-in panel, the four pictures' taps, the
// riddle's fade).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/binary_run.h"
#include "support/dump_query.h"

namespace {

using dump_query::element;
using dump_query::events;
using dump_query::shown;
using dump_query::textOf;

const std::string kScripts = std::string(WORDPIC_SOURCE_DIR) + "/tests/scripts/";

// play() hands its checks to the test body: the script writes the named dumps while the binary
// runs, and state() reads them afterwards. An ASSERT inside play() leaves play() alone, so a test
// goes on to its own checks after a failed run, and the first failure printed, with the binary's
// output, is the one to read.
class VariantScenario : public BinaryEnv {
 protected:
  // Plays tests/scripts/NAME.script on variants/VARIANT, with `prelude` lines in front of it;
  // fails the test when a step failed.
  void play(const std::string& variant, const std::string& name, const std::string& prelude = "") {
    resources = {"variants/" + variant, "res"};
    std::ifstream file(kScripts + name + ".script");
    std::stringstream script;
    // The prelude comes first so that its "setting" lines precede the script's steps. It has to
    // end in a newline, or its last line would run into the script's first.
    script << prelude << file.rdbuf();
    const BinaryRun result = run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
};

// A field that the element lacks reads as -1.0 instead of throwing, so an equality with a real
// width or alpha fails with a number that shows the field was absent.
double number(const Json& dumped, const std::string& id, const std::string& field) {
  return element(dumped, id).value(field, -1.0);
}

// ---- Every build with a round-complete popup -----------------------------------------------

struct Build {
  // Also becomes the suffix of the test's name, so it may hold only letters, digits and
  // underscores.
  const char* variant;
  // Round numbers run on over the levels: with 10 here, level 2 begins at round 11.
  int lastRoundOfLevel1;
  const char* level2Text;  // "lbl_level" of the guess screen in level 2
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class EveryBuild : public VariantScenario, public testing::WithParamInterface<Build> {};

// One play leaves three dumps in order: the open round, the popup over the solved one, and the
// round after it.
TEST_P(EveryBuild, TheFirstRoundIsSolvedAndTheNextShown) {
  play(GetParam().variant, "variant_first_round");
  const Json round1 = state("round1.json");
  EXPECT_EQ(round1["scene"], "scn_guess");
  EXPECT_EQ(textOf(round1, "lbl_round"), "1");
  EXPECT_TRUE(shown(round1, "btn_key14"));

  const Json complete = state("complete1.json");
  EXPECT_EQ(complete["popups"], Json::array({"pop_complete"}));
  // The setting already says 2 while the popup is still up: solving the round advances it, not
  // closing the popup.
  EXPECT_EQ(complete["settings"]["round"], 2);

  const Json round2 = state("round2.json");
  EXPECT_EQ(round2["popups"], Json::array());
  EXPECT_EQ(textOf(round2, "lbl_round"), "2");
  // The whole list is compared, so a second event fails as well. The event carries the round just
  // solved, 1, and not the round on the screen, 2.
  EXPECT_EQ(events(round2, "round"), std::vector<std::string>{"Complete round=1"});
}

TEST_P(EveryBuild, TheLastRoundOfLevelOneLevelsUpWithItsReward) {
  const Build& build = GetParam();
  // The rate reminder, offered on round 12, is taken as answered: it would cover the keys.
  const std::string round = std::to_string(build.lastRoundOfLevel1);
  // For "arabic" the prelude is "setting round 12" and "setting maxrate 12", so the play starts on
  // the level's last round and must end on round 13.
  play(build.variant, "variant_level_up",
       "setting round " + round + "\nsetting maxrate " + round + "\n");
  const Json levelup = state("levelup.json");
  EXPECT_EQ(levelup["popups"], Json::array({"pop_levelup"}));
  EXPECT_EQ(levelup["settings"]["round"], build.lastRoundOfLevel1 + 1);
  EXPECT_EQ(levelup["settings"]["maxlevel"], 2);
  EXPECT_EQ(levelup["settings"]["reveal"], 4);  // 3, and 1 for reaching level 2
  EXPECT_EQ(textOf(levelup, "lbl_add"), "+1");

  const Json level2 = state("level2.json");
  EXPECT_EQ(level2["scene"], "scn_guess");
  EXPECT_EQ(level2["popups"], Json::array());
  EXPECT_EQ(textOf(level2, "lbl_level"), build.level2Text);
  EXPECT_EQ(textOf(level2, "lbl_reveal"), "4");
  // Order matters here: the finished level is reported under its own number before the new level
  // is reported under the next.
  EXPECT_EQ(events(level2, "level"),
            (std::vector<std::string>{"Complete level=1", "LevelUp level=2"}));
}

// The zoom-in build is left out because its rounds end in a panel and not in "pop_complete"; it
// has its own tests below. The last argument names each test after its folder, so a failure reads
// "/four" and not "/0".
INSTANTIATE_TEST_SUITE_P(Variants, EveryBuild,
                         testing::Values(Build{"four", 10, "Level 2"},
                                         Build{"riddle", 10, "Level 2"},
                                         Build{"emoji", 10, "Level 2"},
                                         Build{"arabic", 12, "المستوى الثاني"},
                                         Build{"french", 12, "Niveau 2"}),
                         [](const auto& row) { return std::string(row.param.variant); });

// ---- The emoji game's own rules ------------------------------------------------------------

TEST_F(VariantScenario, TheEmojiGameCountsTheLevelUpRewardAtOnce) {
  // Round 10 is the last of level 1 in this build. It comes before the rate reminder's round 12,
  // so no "maxrate" line is needed. The 4 expected below is the starting 3 and the reward of 1.
  play("emoji", "variant_level_up", "setting round 10\n");
  // A second after the popup came, the counter shows the reward: nothing flew for two seconds.
  const Json reward = state("reward.json");
  EXPECT_EQ(textOf(reward, "lbl_reveal"), "4");
}

TEST_F(VariantScenario, TheEmojiGameRaisesThePlusAndDimsTheRemoveButtonFurther) {
  // With nothing left to spend, the reveal counter reads "+" where a 0 would stand. The skip
  // counter is not touched, so its "1" shows where an ordinary number sits. Smaller y is higher: 1
  // + 2 = 3 units above the badge for the "+", 1 for the number.
  play("emoji", "variant_first_round", "setting reveal 0\nsetting remove 0\n");
  const Json round1 = state("round1.json");
  EXPECT_EQ(textOf(round1, "lbl_reveal"), "+");
  // The counters sit a unit above their badges in the layout; the "+" two units higher still.
  EXPECT_DOUBLE_EQ(number(round1, "lbl_reveal", "y"), number(round1, "btn_reveal_badge", "y") - 3);
  EXPECT_EQ(textOf(round1, "lbl_skip"), "1");
  EXPECT_DOUBLE_EQ(number(round1, "lbl_skip", "y"), number(round1, "btn_skip_badge", "y") - 1);
}

// ---- Zoom-in -------------------------------------------------------------------------------

TEST_F(VariantScenario, AZoomInRoundSolvedBringsThePanelAndContinueZoomsIntoTheNext) {
  play("zoom", "zoom_solved");
  const Json zoomed1 = state("zoomed1.json");
  const double area = 400;  // "grp_imagearea" in the zoom-in layout
  // More than 2 * 400 = 800 wide means that the picture is over twice as wide as the area it is
  // seen through, so only a part of it is visible. The same bound tells a zoomed picture from the
  // whole one, 648 wide, further down.
  EXPECT_GT(number(zoomed1, "grp_image", "width"), 2 * area) << "the detail fills the area";
  EXPECT_FALSE(shown(zoomed1, "bg_next"));

  const Json panel = state("panel.json");
  EXPECT_EQ(panel["popups"], Json::array()) << "no round-complete popup in the zoom-in game";
  EXPECT_EQ(panel["settings"]["round"], 2) << "advanced the moment the round was solved";
  EXPECT_TRUE(shown(panel, "bg_next"));
  EXPECT_TRUE(shown(panel, "btn_guesscontinue"));
  EXPECT_FALSE(shown(panel, "grp_keys"));
  for (const char* id : {"btn_back", "btn_reveal", "btn_remove", "btn_skip", "btn_share"}) {
    EXPECT_FALSE(shown(panel, id)) << id;
  }
  // The whole photograph spans the screen's width (640 and 8 more) below the top band of 86.
  EXPECT_NEAR(number(panel, "grp_image", "width"), 648, 0.01);
  // The top edge lies at 86 - 4 = 82, so the picture reaches 4 units under the band and leaves no
  // gap below it.
  EXPECT_NEAR(number(panel, "grp_image", "top"), 82, 0.01);
  EXPECT_EQ(element(panel, "lbl_grid1")["color"], "#ffffff");
  EXPECT_TRUE(events(panel, "round").empty()) << "no Complete event for zoom-in rounds";

  const Json zoomed2 = state("zoomed2.json");
  EXPECT_EQ(textOf(zoomed2, "lbl_round"), "2");
  EXPECT_GT(number(zoomed2, "grp_image", "width"), 2 * area);
  EXPECT_FALSE(shown(zoomed2, "bg_next"));
  EXPECT_TRUE(shown(zoomed2, "grp_keys"));
  // Being shown is not enough after the panel had hidden the keys: a dump taken halfway through a
  // fade would have an alpha below 1 and fail here.
  EXPECT_DOUBLE_EQ(number(zoomed2, "grp_keys", "alpha"), 1);
  EXPECT_TRUE(shown(zoomed2, "btn_back"));
  EXPECT_TRUE(shown(zoomed2, "btn_skip"));
}

TEST_F(VariantScenario, TheZoomInGameLevelsUpFromItsPanel) {
  play("zoom", "zoom_level_up");
  const Json levelup = state("levelup.json");
  EXPECT_EQ(levelup["popups"], Json::array({"pop_levelup"}));
  EXPECT_EQ(levelup["settings"]["round"], 11);
  const Json level2 = state("level2.json");
  EXPECT_EQ(level2["popups"], Json::array());
  EXPECT_EQ(textOf(level2, "lbl_level"), "Level 2");
  EXPECT_EQ(textOf(level2, "lbl_round"), "11");
  EXPECT_GT(number(level2, "grp_image", "width"), 800);
  // Unlike the other builds, no "Complete level=1" comes before the level-up, just as the zoom-in
  // rounds send no Complete event of their own.
  EXPECT_EQ(events(level2, "level"), std::vector<std::string>{"LevelUp level=2"});
}

// ---- Four pictures -------------------------------------------------------------------------

TEST_F(VariantScenario, TheFourPicturesEnlargeByTheirSquaresOnly) {
  play("four", "four_taps");
  const Json armed = state("armed.json");
  // The script's touch points are worked out from this box.
  ASSERT_NEAR(number(armed, "grp_image", "left"), 120.82, 0.01);
  ASSERT_NEAR(number(armed, "grp_image", "top"), 187.81, 0.01);
  // This is 398.36. The box is checked with ASSERT because the touches are fixed points: if it had
  // moved, every result below would be about taps on the wrong spot.
  ASSERT_NEAR(number(armed, "grp_image", "width"), 433 * 0.92, 0.01);

  // Gives the numbers of the pictures whose large "imageN" element is shown, in rising order; an
  // empty list means that none is enlarged.
  auto enlarged = [this](const std::string& file) {
    std::vector<int> big;
    const Json dumped = state(file);
    for (int i = 1; i <= 4; ++i) {
      const std::string id = "image" + std::to_string(i);
      if (shown(dumped, id)) big.push_back(i);
    }
    return big;
  };
  EXPECT_EQ(enlarged("armed.json"), std::vector<int>{});
  EXPECT_EQ(enlarged("margin.json"), std::vector<int>{});
  EXPECT_EQ(enlarged("gap.json"), std::vector<int>{});
  EXPECT_EQ(enlarged("pic1.json"), std::vector<int>{1});
  // An enlarged picture takes the width of the whole group of four, 398.36.
  EXPECT_NEAR(number(state("pic1.json"), "image1", "width"), 433 * 0.92, 0.01);
  EXPECT_EQ(enlarged("shrunk.json"), std::vector<int>{}) << "a tap while it shrank did nothing";
  // A list of exactly one number also shows that the picture enlarged before has gone again.
  EXPECT_EQ(enlarged("pic2.json"), std::vector<int>{2});
  EXPECT_EQ(enlarged("pic3.json"), std::vector<int>{3});
  EXPECT_EQ(enlarged("pic4.json"), std::vector<int>{4});
  const Json round2 = state("round2pic1.json");
  EXPECT_EQ(round2["settings"]["round"], 2);
  EXPECT_EQ(enlarged("round2pic1.json"), std::vector<int>{1});
}

// ---- Riddle --------------------------------------------------------------------------------

TEST_F(VariantScenario, ANewRiddleRoundRestartsTheFadeIn) {
  play("riddle", "riddle_fade");
  const Json fading1 = state("fading1.json");
  // The fade runs from 0.1 to 1, so a value strictly between them shows that the dump caught it
  // under way.
  const double first = number(fading1, "lbl_riddle", "alpha");
  EXPECT_GT(first, 0.1);
  EXPECT_LT(first, 1);
  // The round-complete popup shows the riddle too.
  const Json complete = state("complete1.json");
  EXPECT_EQ(textOf(complete, "lbl_riddle"), textOf(fading1, "lbl_riddle"));

  const Json fading2 = state("fading2.json");
  EXPECT_NE(textOf(fading2, "lbl_riddle"), textOf(fading1, "lbl_riddle"));
  // 0.2 lies just above the starting value. A new riddle that kept the alpha of a finished fade
  // would stand at 1 and fail.
  EXPECT_LT(number(fading2, "lbl_riddle", "alpha"), 0.2) << "started again from 0.1";
  EXPECT_DOUBLE_EQ(number(state("shown2.json"), "lbl_riddle", "alpha"), 1);
}

// ---- A hint on every build ---------------------------------------------------------------

class EveryBuildsHints : public VariantScenario, public testing::WithParamInterface<const char*> {};

// The visible keys of the pad in a dump.
int keysOnThePad(const Json& dumped) {
  int count = 0;
  for (int k = 1; k <= 14; ++k) count += shown(dumped, "btn_key" + std::to_string(k)) ? 1 : 0;
  return count;
}

// The script spends one reveal, dumps, then spends one removal and dumps again, so each counter
// goes from 3 to 2 and the two dumps differ by the removal.
TEST_P(EveryBuildsHints, ARevealAndARemovalSpendTheirCounters) {
  play(GetParam(), "variant_hint");
  const Json revealed = state("revealed.json");
  ASSERT_EQ(revealed["scene"], "scn_guess");
  EXPECT_EQ(revealed["settings"]["reveal"], 2);  // the sample's 3, one spent
  // ASSERT, because the next line reads entry 0 of this list.
  ASSERT_EQ(revealed["settings"]["roundData"]["grid_reveal"].size(), 1u);
  // The stored number is the one in the element ids: a 5 here means "lbl_grid5" for the letter and
  // "btn_grid5" for the tile over it. A cell without a letter holds a single blank, hence the
  // comparison with " ".
  const int cell = revealed["settings"]["roundData"]["grid_reveal"][0].get<int>();
  EXPECT_NE(textOf(revealed, "lbl_grid" + std::to_string(cell)), " ");
  EXPECT_FALSE(shown(revealed, "btn_grid" + std::to_string(cell))) << "a revealed cell has no tile";

  const Json removed = state("removed.json");
  EXPECT_EQ(removed["settings"]["remove"], 2);
  EXPECT_FALSE(removed["settings"]["roundData"]["keys_remove"].empty());
  EXPECT_LT(keysOnThePad(removed), keysOnThePad(revealed));
}

// The zoom-in build can join here, as a hint is spent within a round and needs no round-complete
// popup.
INSTANTIATE_TEST_SUITE_P(Variants, EveryBuildsHints,
                         testing::Values("zoom", "four", "riddle", "emoji", "arabic", "french"));

// The skip comes while round 1's fade is still running. If that fade lived on, it would drive the
// new riddle's label too, and the alpha would not be back near 0.1 in the second dump.
TEST_F(VariantScenario, ASkipCancelsTheRiddlesFadeIn) {
  play("riddle", "riddle_skip");
  const Json fading1 = state("fading1.json");
  EXPECT_LT(number(fading1, "lbl_riddle", "alpha"), 1);
  const Json fading2 = state("fading2.json");
  EXPECT_EQ(fading2["settings"]["round"], 2);
  EXPECT_NE(textOf(fading2, "lbl_riddle"), textOf(fading1, "lbl_riddle"));
  EXPECT_LT(number(fading2, "lbl_riddle", "alpha"), 0.2) << "started again from 0.1";
  EXPECT_DOUBLE_EQ(number(state("shown2.json"), "lbl_riddle", "alpha"), 1);
}

}  // namespace
