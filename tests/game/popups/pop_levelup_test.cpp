/*
 * Checks the level-up popup by running it over a started game with a recording guess screen in the
 * background. A test stores a round and the highest level reached so far, shows the popup, then
 * moves time on with wait() and reads labels, positions, stored settings and the counter refreshes
 * the guess screen was asked for. The build, layout and default-setting files have to be written
 * before openGuess(), which starts the game. Showing the popup already takes 100 ms, so the times
 * noted in the tests are that much more than the sum of their waits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/mgr_lang.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "game/popups/pop_levelup.h"
#include "game/popups/popup_env.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/loop.h"

namespace {

constexpr double kModalAlpha = 0.9;

// The first round of each level of the fixed catalogue of tests/data/fixed_catalogue (levels of
// 11, 11, 11, 11, 12 and 12 rounds); round 69 lies past the last level.
constexpr int kFirstRound[] = {0, 1, 12, 23, 34, 45, 57, 69};

// Pins the catalogue so that the level boundaries agree with kFirstRound, whatever levels the
// shipped game has. The swap is made in SetUp, before a test body can start the game.
class PopLevelupTest : public PopupEnv {
 protected:
  void SetUp() override {
    PopupEnv::SetUp();
    useCatalogue(Json::parse(*platform::Files::readPath(
        std::filesystem::path(WORDPIC_SOURCE_DIR) / "tests/data/fixed_catalogue/dat/levels.jsn")));
  }
  void showLevelup() { show("pop_levelup", kModalAlpha); }
  // Gives null when no such popup is found or it has another type. Callers hold the shared pointer
  // to read the popup's fields around its closing.
  std::shared_ptr<PopLevelup> popup() const {
    return std::dynamic_pointer_cast<PopLevelup>(mgr_popup().find("pop_levelup"));
  }
  // Moves only the round and leaves maxlevel for the popup itself to raise. The level indexes
  // kFirstRound, so it must lie in 1 to 7. A failed assertion here leaves this helper, not the
  // test that called it.
  void closeAndReach(int level) {
    tap("btn_continue");
    wait(100);
    ASSERT_TRUE(mgr_popup().openPopups().empty());
    mgr_settings().set("round", kFirstRound[level]);
    showLevelup();
  }
  // Where the object's anchor point is on the screen.
  static platform::Point onScreen(const std::shared_ptr<platform::DisplayObject>& obj) {
    // An object's x and y are in its parent's coordinates, so the parent does the conversion. This
    // lets objects from different groups be compared; the object must still have a parent.
    return obj->parent()->localToContent({obj->x, obj->y});
  }
};

// One level reached for the first time: level is maxlevel + 1 in each row. The even levels used
// here give reveals and the odd ones removals.
struct RewardCase {
  const char* name;
  int maxlevel;
  int level;
  Json rewardsNum;  // the reward count setting; null: none, not even a default
  const char* kind;
  std::int64_t granted;
};

class FirstTimeLevels : public PopLevelupTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(FirstTimeLevels, GrantTheirRewardAtOnceAndRaiseMaxlevel) {
  const RewardCase& c = GetParam();
  const std::string kind = c.kind;
  // The kind that must stay untouched: its stored count, icon and flying icon are checked as well
  // as those of the rewarded kind.
  const std::string other = kind == "reveal" ? "remove" : "reveal";
  const std::string countKey = kind + "RewardsNum";
  // Leaving the setting unset is not enough for this row, because the shipped defaults could still
  // supply a count. With the default erased too, the popup has to fall back to a reward of 1.
  if (c.rewardsNum.is_null()) {
    Json defaults = Json::parse(*platform::Files::readPath(
        std::filesystem::path(WORDPIC_SOURCE_DIR) / "res/dat/defsettings.jsn"));
    defaults.erase(countKey);
    writeRes("dat/defsettings.jsn", platform::dumpJson(defaults));
  }
  // Starting from 2 separates adding from overwriting: a count of 3 must end at 5, not at 3.
  Json settings = {{"round", kFirstRound[c.level]}, {"maxlevel", c.maxlevel}, {kind, 2}};
  if (!c.rewardsNum.is_null()) settings[countKey] = c.rewardsNum;
  openGuess(settings);
  showLevelup();
  // Read straight after the popup has settled, so the reward is stored when the popup is shown and
  // does not wait for the icon's flight.
  EXPECT_EQ(setting(kind), 2 + c.granted);
  EXPECT_EQ(setting(other), mgr_settings().getDefault(other).get<std::int64_t>());
  EXPECT_EQ(setting("maxlevel"), c.level);
  EXPECT_EQ(text("lbl_add"), std::string("+").append(std::to_string(c.granted)));
  EXPECT_TRUE(visible("bg_add"));
  EXPECT_TRUE(visible("spr_add_" + kind));
  EXPECT_TRUE(visible("spr_add_" + kind + "_move"));
  EXPECT_FALSE(visible("spr_add_" + other));
  EXPECT_FALSE(visible("spr_add_" + other + "_move"));
  EXPECT_FALSE(visible("lbl_excellent"));
}

// The last argument builds the test names from the rows. GoogleTest needs them unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Rewards, FirstTimeLevels,
    testing::Values(RewardCase{"Level4GrantsOneRevealWithoutACount", 3, 4, nullptr, "reveal", 1},
                    RewardCase{"Level4GrantsTheRevealCount", 3, 4, 3, "reveal", 3},
                    RewardCase{"Level5GrantsRemovals", 4, 5, 2, "remove", 2},
                    RewardCase{"Level2IsTheFirstAndGrantsReveals", 1, 2, 1, "reveal", 1},
                    RewardCase{"TheLevelAfterTheLastIsAnnouncedAndGranted", 6, 7, 1, "remove", 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PopLevelupTest, AfterARestartLevelsReachedBeforeGrantNothingUntilANewOne) {
  // The highest level is already 6, so levels 2 to 6 count as reached before, although this run of
  // the game has not shown them yet.
  openGuess({{"round", kFirstRound[2]}, {"maxlevel", 6}, {"remove", 2}, {"reveal", 2}});
  showLevelup();
  for (int level = 2; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The popup for level 2 is already open when the loop starts; the later passes close it and
    // reach the next level.
    if (level > 2) closeAndReach(level);
    EXPECT_TRUE(visible("lbl_excellent"));
    EXPECT_EQ(text("lbl_excellent"), mgr_lang().getString("lbl_excellent"));
    for (const char* id : {"bg_add", "lbl_add", "spr_add_remove", "spr_add_reveal",
                           "spr_add_remove_move", "spr_add_reveal_move"}) {
      EXPECT_FALSE(visible(id)) << id;
    }
    EXPECT_EQ(setting("remove"), 2);
    EXPECT_EQ(setting("reveal"), 2);
    EXPECT_EQ(setting("maxlevel"), 6);
  }
  // Level 7 is above the stored 6, so it is rewarded: the removals go from 2 to 3 and the praise
  // label gives way to the reward.
  closeAndReach(7);
  EXPECT_FALSE(visible("lbl_excellent"));
  EXPECT_EQ(setting("remove"), 3);
  EXPECT_EQ(setting("maxlevel"), 7);
}

TEST_F(PopLevelupTest, TheOldLevelSlidesAwayAndTheNewOneComesIn) {
  openGuess({{"round", kFirstRound[4]}, {"maxlevel", 3}});
  showLevelup();
  auto old = object("lbl_level_old");
  auto current = object("lbl_level");
  EXPECT_EQ(text("lbl_level_old"), mgr_lang().getString("setLevel", 3));
  EXPECT_EQ(text("lbl_level"), mgr_lang().getString("setLevel", 4));
  // Taken before the slide begins, while the new label is still transparent at its final place.
  // The later checks measure against this point.
  const auto place = onScreen(current);
  EXPECT_DOUBLE_EQ(current->alpha, 0);
  wait(800);  // 900 ms: nothing moves yet
  EXPECT_DOUBLE_EQ(old->alpha, 1);
  EXPECT_DOUBLE_EQ(current->alpha, 0);
  wait(1700);  // 2600 ms: the old level has gone to the right edge
  EXPECT_DOUBLE_EQ(old->alpha, 0);
  EXPECT_NEAR(onScreen(old).x, platform::displayConfig().contentWidth(), 0.5);
  EXPECT_GT(current->alpha, 0);
  // Halfway in: the new label is partly visible but still left of its resting place, so it enters
  // from the left.
  EXPECT_LT(onScreen(current).x, place.x);
  wait(1000);  // 3600 ms: the new one has come in from the left edge
  EXPECT_DOUBLE_EQ(current->alpha, 1);
  EXPECT_NEAR(onScreen(current).x, place.x, 1e-6);
}

TEST_F(PopLevelupTest, TheRewardFliesToItsHintButtonAndTheCounterShowsItOnArrival) {
  openGuess({{"round", kFirstRound[4]}, {"maxlevel", 3}, {"reveal", 5}});
  showLevelup();
  auto icon = object("spr_add_reveal_move");
  // Kept from before the flight, because the icon ends at 1.3 times this scale and not at a fixed
  // size.
  const double scale = icon->xScale;
  wait(1000);  // 1100 ms: the flight has begun
  // The stored count has already risen, but the counter on the guess screen must not be refreshed
  // until the icon arrives.
  EXPECT_TRUE(guess().revealShown.empty());
  wait(1750);  // 2850 ms: not yet arrived
  EXPECT_TRUE(guess().revealShown.empty());
  wait(300);
  // A single entry shows one refresh, and its value is the 5 reveals held before plus the one
  // granted.
  EXPECT_EQ(guess().revealShown, std::vector<std::int64_t>{6});
  EXPECT_TRUE(guess().removeShown.empty());
  const auto arrived = onScreen(icon);
  EXPECT_NEAR(arrived.x, FakeGuessScreen::kToolPos[0], 1e-6);
  EXPECT_NEAR(arrived.y, FakeGuessScreen::kToolPos[1], 1e-6);
  EXPECT_NEAR(icon->xScale, scale * 1.3, 1e-9);
  EXPECT_DOUBLE_EQ(icon->alpha, 0);
}

TEST_F(PopLevelupTest, InTheRiddleGameTheRewardIsCountedAtOnceWithoutAFlight) {
  useBuild({{"gametype", "riddle"}});
  openGuess({{"round", kFirstRound[5]}, {"maxlevel", 4}, {"remove", 1}});
  showLevelup();
  auto icon = object("spr_add_remove_move");
  const auto start = onScreen(icon);
  wait(850);  // 950 ms
  // No refresh at 950 ms and one at 1050 ms, so the counter follows the level timer here and not
  // an arrival.
  EXPECT_TRUE(guess().removeShown.empty());
  wait(100);
  EXPECT_EQ(guess().removeShown, std::vector<std::int64_t>{2});
  // Goes on to 3550 ms, past the time by which the flight has ended in the other games, to show
  // that the icon neither moved nor faded.
  wait(2500);
  EXPECT_EQ(guess().removeShown.size(), 1u);
  EXPECT_DOUBLE_EQ(onScreen(icon).x, start.x);
  EXPECT_DOUBLE_EQ(icon->alpha, 1);
}

TEST_F(PopLevelupTest, ClosingCancelsTheLevelTimerAndTheFlight) {
  struct Case {
    const char* name;
    std::int64_t closeAfterMs;
  };
  // The closes come 500 ms and 1900 ms after showing. The second lies between the start of the
  // flight (by 1100 ms) and its arrival (after 2850 ms).
  for (const Case& c : {Case{"before the level timer", 400}, Case{"during the flight", 1800}}) {
    SCOPED_TRACE(c.name);
    // Both settings are put back on each pass, because showing the popup raises maxlevel to 4 and
    // level 4 would then no longer be a first visit.
    mgr_settings().set("round", kFirstRound[4]);
    mgr_settings().set("maxlevel", 3);
    if (platform::scenes().currentName() != "scn_guess") openGuess({});
    guess().revealShown.clear();
    showLevelup();
    auto kept = popup();
    auto old = object("lbl_level_old");
    wait(c.closeAfterMs);
    // The handles are copied before the press, so that the loop can be asked about this very timer
    // and tween after the popup has closed.
    const auto timer = kept->levelTimer;
    const auto flight = kept->rewardTween;
    tap("btn_continue");
    wait(100);
    EXPECT_TRUE(mgr_popup().openPopups().empty());
    EXPECT_FALSE(platform::loop().timers().pending(timer));
    EXPECT_FALSE(platform::tweens().running(flight));
    // A tween left running would change the label during the next four seconds; the held pointer
    // keeps the label readable after the close.
    const double alpha = old->alpha;
    wait(4000);
    EXPECT_TRUE(guess().revealShown.empty());
    EXPECT_DOUBLE_EQ(old->alpha, alpha);
    EXPECT_EQ(setting("maxlevel"), 4);  // granted when built, kept when closed early
  }
}

TEST_F(PopLevelupTest, ContinueAsksForTheGuessScreenOnlyWhileARoundIsLeft) {
  for (int level : {4, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    openGuess({{"round", kFirstRound[level]}});
    // With another screen current, a request for the guess screen shows up as a change of scene.
    // Level 7 starts at round 69, past the catalogue, so there the scene must stay.
    platform::scenes().define("scn_elsewhere", [] { return std::make_unique<platform::Scene>(); });
    ASSERT_TRUE(platform::scenes().goTo("scn_elsewhere"));
    wait(100);
    showLevelup();
    tap("btn_continue");
    wait(400);
    EXPECT_TRUE(mgr_popup().openPopups().empty());
    EXPECT_EQ(platform::scenes().currentName(), level == 7 ? "scn_elsewhere" : "scn_guess");
    // Clears popups and scenes in the order TearDown uses, so that the second pass can start the
    // game again.
    mgr_popup().reset();
    platform::scenes().reset();
  }
}

TEST_F(PopLevelupTest, SharesTheLevelOfTheRoundAtTheTimeOfThePress) {
  openGuess({{"round", kFirstRound[4]}});
  showLevelup();
  bool played = false;
  for (const auto& s : sounds()) played = played || s.find("levelup") != std::string::npos;
  EXPECT_TRUE(played);
  tap("btn_email");
  // The popup still stands for level 4 when the round moves on, so the second subject can only say
  // 5 if the round is read at the press.
  mgr_settings().set("round", kFirstRound[5]);
  tap("btn_email");
  wait(100);
  const Json shares = state()["shares"];
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0]["subject"], "Level 4 reached!");
  EXPECT_EQ(shares[1]["subject"], "Level 5 reached!");
}

TEST_F(PopLevelupTest, TheArabicBuildShowsPlainLevelNumbersAndItsOwnTexts) {
  useBuild({{"lang", "arabic"}});
  // Round 23 opens level 3, so the labels read 2 and 3 without the setLevel text around the
  // number.
  openGuess({{"round", kFirstRound[3]}});
  showLevelup();
  EXPECT_EQ(text("lbl_level_old"), "2");
  EXPECT_EQ(text("lbl_level"), "3");
  EXPECT_EQ(text("lbl_desc"), mgr_lang().getString("lbl_levelup_desc"));
}

TEST_F(PopLevelupTest, WithoutAContinueButtonAReleaseAnywhereContinues) {
  // Turned on before the layout is used, so that the one error line expected without the button
  // can be counted.
  logErrorsToFile();
  useLayout("pop_levelup.tui", Json::array(), {"btn_continue"});
  openGuess({{"round", kFirstRound[3]}});
  showLevelup();
  EXPECT_EQ(errorLines().size(), 1u);
  ASSERT_TRUE(driver.touch({320, 1100}, platform::TouchPhase::Began).ok());
  ASSERT_TRUE(driver.touch({320, 1100}, platform::TouchPhase::Ended).ok());
  wait(100);
  EXPECT_TRUE(mgr_popup().openPopups().empty());
}

}  // namespace
