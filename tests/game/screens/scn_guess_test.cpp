// The guess screen on the sample game: showing a round, the letter input, the judgement, the
// flows after a solved round, and what it does with bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "common/cfg.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_tui.h"
#include "game/guess_view.h"
#include "game/model/mgr_game.h"
#include "game/screens/guess_attention.h"
#include "game/screens/guess_screen_env.h"
#include "game/screens/guess_type_bar.h"
#include "game/screens/scn_guess.h"
#include "game/screens/scn_guess_peer.h"
#include "game/screens/screen_env.h"
#include "platform/backend/engine.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/display/display_object.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/services/ads.h"
#include "platform/timer.h"

namespace {

// ---- Showing a round ---------------------------------------------------------------------------

TEST_F(GuessScreen, ShowsTheRoundWithItsPictureGridAndKeys) {
  // Each inner list is one level and its strings are that level's rounds. This is one level of two
  // rounds, whereas {{"FOX"}, {"PIG"}} makes two levels of one round.
  useLevels({{"FOX", "PIG"}});
  open();
  EXPECT_EQ(platform::scenes().currentName(), "scn_guess");
  EXPECT_EQ(text("lbl_round"), "1");
  EXPECT_EQ(text("lbl_level"), "Level 1");
  auto area =
      std::dynamic_pointer_cast<platform::Group>(platform::Driver::findVisible("grp_image"));
  ASSERT_TRUE(area);
  EXPECT_EQ(area->numChildren(), 1u);  // the picture
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(visible("btn_grid" + std::to_string(c)));
  // A grid tile shows only for a letter of the answer, so the three letters of FOX leave the
  // fourth tile hidden.
  EXPECT_FALSE(visible("btn_grid4"));
  EXPECT_FALSE(visible("lbl_griddash"));
  EXPECT_EQ(padKeys().size(), 14u);
  EXPECT_EQ(text("lbl_type"), "Animal");
  EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(GuessScreen, TheTypeBarSpellsItsTextBeforeTheKeysPop) {
  useLevels({{"FOX"}});
  // The scene is entered with start() and goTo() instead of open(), because the bar's first
  // letters must be seen before any time passes.
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
  auto bar = platform::Driver::findVisible("bg_hint");
  ASSERT_TRUE(bar);
  EXPECT_EQ(text("lbl_type"), "An");
  // The bar opens at half width with two letters. Four steps of 0.125 bring it to 0.5 + 4 * 0.125
  // = 1 as the last letter of "Animal" arrives.
  EXPECT_DOUBLE_EQ(bar->xScale, 0.5);
  const std::pair<const char*, double> steps[] = {
      {"Ani", 0.625}, {"Anim", 0.75}, {"Anima", 0.875}, {"Animal", 1}};
  // With the first 100 ms of the loop, the looks fall at 250, 350, 450 and 550 ms of waiting, and
  // each finds exactly one letter more.
  wait(150);
  for (const auto& [shown, scale] : steps) {
    wait(100);
    EXPECT_EQ(text("lbl_type"), shown);
    // The step has reached its width; the next one may be on its way.
    EXPECT_GE(bar->xScale, scale);
    // The upper bound is the width of the following step. A step already under way passes, but one
    // that has finished too early does not.
    EXPECT_LT(bar->xScale, scale + 0.125);
    EXPECT_TRUE(padKeys().empty());
  }
  wait(100);  // the key-pop timer fires 100 ms after the last step
  EXPECT_EQ(padKeys().size(), 14u);
}

// A type text of thousands of characters no longer holds the keys back for minutes: the bar
// spells it in a few steps and the keys pop after them.
TEST_F(GuessScreen, AVeryLongTypeTextLetsTheKeysComeAfterAFewSteps) {
  // The length is far above the step limit, so spelling one letter per step could not finish
  // within the wait below.
  const std::string longType(4000, 'W');
  useLevels({{"FOX"}}, longType.c_str());
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
  const std::int64_t steps = TypeBarSteps::kMaxSteps;
  // The wait is built from the step limit and not from the 4000 letters. Its 50 ms of slack stays
  // below the 100 ms before the keys, so the full text is seen with the pad still empty.
  wait(TypeBarSteps::kStepMs * (steps + 1) + 50);
  EXPECT_EQ(text("lbl_type"), longType);
  EXPECT_TRUE(padKeys().empty());  // they come 100 ms after the last step, as for short texts
  wait(200);
  EXPECT_FALSE(padKeys().empty());
  // The keys pop up over some time and not all together. The check before this wait therefore asks
  // only for some keys, and the full 14 are counted after it.
  wait(1500);
  EXPECT_EQ(padKeys().size(), 14u);
}

TEST_F(GuessScreen, GridRowsForTwoWordsAndAHyphenatedWord) {
  struct Case {
    const char* answer;
    int cells;
    bool dash;
    std::vector<double> rowOf;  // y of each cell in bg_grids
  };
  // A space takes no cell, so "IS IT" has four cells, two on each row. The single word of nine
  // letters is broken after seven, with the dash shown and the last two cells on the second row.
  const Case cases[] = {{"IS IT", 4, false, {65, 65, 130, 130}},
                        {"ELEPHANTS", 9, true, {65, 65, 65, 65, 65, 65, 65, 130, 130}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each case begins from a fresh game, so that neither the round nor the tiles of the case
    // before can satisfy its checks.
    restart();
    useLevels({{c.answer}});
    open();
    // All 14 tiles are looked at, so a tile beyond the answer that stays on screen fails the case
    // too.
    for (int i = 1; i <= 14; ++i) {
      EXPECT_EQ(visible("btn_grid" + std::to_string(i)), i <= c.cells) << i;
    }
    EXPECT_EQ(visible("lbl_griddash"), c.dash);
    auto cells = ScnGuessTestPeer::cellCount(*screen());
    EXPECT_EQ(cells, c.cells);
    for (int i = 1; i <= c.cells; ++i) {
      auto tile = platform::Driver::findVisible("btn_grid" + std::to_string(i));
      EXPECT_DOUBLE_EQ(tile->y, c.rowOf[i - 1]) << i;
    }
  }
}

TEST_F(GuessScreen, ArabicMirrorsTheGridAndNamesTheLevelByItsOrdinal) {
  useLevels({{"FOX"}});
  ASSERT_NO_FATAL_FAILURE(start());
  // The language is set after start() and before the scene is entered, because the screen takes it
  // into account while it lays out its grid.
  cfg().set("lang", "arabic");
  ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
  wait(2000);
  const double x1 = element("btn_grid1")["x"].get<double>();
  const double x2 = element("btn_grid2")["x"].get<double>();
  const double x3 = element("btn_grid3")["x"].get<double>();
  // Reading runs from right to left, so cell 1 must be the rightmost and x must fall as the cell
  // number rises.
  EXPECT_GT(x1, x2);
  EXPECT_GT(x2, x3);
  const auto ordinal = MgrGame::convertNumsToArabic(1, "ordinal");
  ASSERT_TRUE(ordinal);
  // Only the ordinal is searched for, so the words around it in the label may change without
  // breaking the test.
  EXPECT_NE(text("lbl_level")->find(*ordinal), std::string::npos) << *text("lbl_level");
}

TEST_F(GuessScreen, CountersShowPlusWhenEmptyAndReadOnlyNumbers) {
  useLevels({{"FOX"}});
  presetSettings({{"remove", 0}, {"reveal", 3}, {"skip", "lots"}});
  open();
  EXPECT_EQ(text("lbl_remove"), "+");
  EXPECT_EQ(text("lbl_reveal"), "3");
  EXPECT_EQ(text("lbl_skip"), "1");  // a text is no counter: the default shows
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(GuessScreen, AFourteenLetterAnswerDimsTheRemoveButtonFromTheStart) {
  struct Case {
    const char* answer;
    double alpha;
    bool disabled;
  };
  // The pad has 14 keys. An answer of 14 letters uses them all and leaves no decoy to remove,
  // while FOX leaves 14 - 3 = 11.
  for (const Case& c : {Case{"ABCDEFGHIJKLMN", 0.5, true}, Case{"FOX", 1, false}}) {
    SCOPED_TRACE(c.answer);
    restart();
    useLevels({{c.answer}});
    open();
    EXPECT_DOUBLE_EQ(element("btn_remove")["alpha"].get<double>(), c.alpha);
    EXPECT_EQ(ScnGuessTestPeer::removeDisabled(*screen()), c.disabled);
  }
}

TEST_F(GuessScreen, ReenteringKeepsRevealedLettersAndForgetsTypedOnes) {
  useLevels({{"BEAR"}});
  // The numbers in grid_reveal are cells counted from 1, so {1, 3} stands for the B and the A of
  // BEAR.
  presetSettings({{"roundData",
                   {{"round", 1},
                    {"answer", "BEAR"},
                    {"keys_remove", Json::array()},
                    {"grid_reveal", {1, 3}}}}});
  open();
  for (int c : {1, 3}) {
    EXPECT_EQ(cellText(c), c == 1 ? "B" : "A");
    EXPECT_EQ(cellColor(c), "#1d1d1d");
    // The tile button of a revealed cell is hidden while its letter stays, so the player cannot
    // tap the letter away.
    EXPECT_FALSE(visible("btn_grid" + std::to_string(c)));
  }
  EXPECT_EQ(padKeys().size(), 12u);  // the keys behind the revealed letters stay hidden
  const int before = static_cast<int>(padKeys().size());
  // An empty argument rules out no letter, so any key on the pad will do. Cell 1 is already
  // revealed, which makes cell 2 the first gap.
  tap("btn_key" + std::to_string(keyOtherThan("")));  // fills cell 2
  EXPECT_NE(cellText(2), " ");
  EXPECT_EQ(cellText(4), " ");
  EXPECT_EQ(static_cast<int>(padKeys().size()), before - 1);
  // Leaving and entering again rebuilds the screen from the settings. The reveals are stored there
  // and come back, but the typed letter is not.
  platform::scenes().goTo("scn_mainmenu");
  platform::scenes().goTo("scn_guess");
  wait(3000);
  EXPECT_EQ(cellText(2), " ");
  EXPECT_EQ(cellText(1), "B");
  EXPECT_EQ(padKeys().size(), 12u);
}

TEST_F(GuessScreen, AStoredRoundWhoseRevealsFillTheGridIsSolvedAsItIsShown) {
  // A full set of reveals leaves the player nothing to type, so no key press would ever start the
  // judgement. It has to happen while the round is being shown.
  const struct {
    const char* name;
    Json reveals;
    bool solved;
  } cases[] = {{"every cell revealed", {1, 2, 3, 4}, true}, {"one cell left", {1, 2, 4}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useLevels({{"BEAR", "FOX"}});
    presetSettings({{"round", 1},
                    {"roundData",
                     {{"round", 1},
                      {"answer", "BEAR"},
                      {"keys_remove", Json::array()},
                      {"grid_reveal", c.reveals}}}});
    open();
    EXPECT_EQ(mgr_popup().openPopups(),
              c.solved ? std::vector<std::string>{"pop_complete"} : std::vector<std::string>{});
    // The stored round moves on as soon as the grid is judged solved, while the complete popup is
    // still open.
    EXPECT_EQ(mgr_settings().getInt("round"), c.solved ? 2 : 1);
    // Black marks a solved grid. With cell 3 still open, cell 1 keeps the colour of a revealed
    // letter.
    EXPECT_EQ(cellColor(1), c.solved ? "#000000" : "#1d1d1d");
    restart();
  }
}

TEST_F(GuessScreen, DesignColorDarkGivesRevealedLettersTheLightBrown) {
  useLevels({{"BEAR"}});
  presetSettings({{"roundData", {{"answer", "BEAR"}, {"grid_reveal", {2}}}}});
  ASSERT_NO_FATAL_FAILURE(start());
  // The design is chosen before the scene is entered, so the stored reveal of cell 2 is drawn with
  // it. Without this setting a revealed letter is #1d1d1d.
  cfg().set("designColor", "dark");
  platform::scenes().goTo("scn_guess");
  wait(2000);
  EXPECT_EQ(cellColor(2), "#b2a698");
}

// ---- Input and judgement -----------------------------------------------------------------------

TEST_F(GuessScreen, KeysFillTheFirstGapWhicheverCellWasCleared) {
  useLevels({{"BEAR"}});
  open();
  const int first = keyOtherThan("");
  tap("btn_key" + std::to_string(first));
  // Three more keys after the first fill all four cells, so the cell cleared below is a gap with
  // filled cells on both sides.
  for (int i = 0; i < 3; ++i) tap("btn_key" + std::to_string(keyOtherThan("")));
  // Keys pressed for cells 1-4; clearing cell 2 brings its key back to the pad.
  const std::string second = cellText(2);
  const auto padBefore = padKeys().size();
  tap("btn_grid2");
  EXPECT_EQ(cellText(2), " ");
  EXPECT_EQ(padKeys().size(), padBefore + 1);
  EXPECT_EQ(count(sounds(), "grid"), 1);
  // Cells 1, 3 and 4 still hold letters, so this key must land in cell 2 and not behind the last
  // filled cell.
  tap("btn_key" + std::to_string(keyOtherThan("")));
  EXPECT_NE(cellText(2), " ");
  // Only the press state is stored, never the typed letters.
  const Json stored = mgr_settings().get("roundData");
  // The whole grid was typed full by now, yet the stored list stays empty because it records
  // reveals only.
  EXPECT_EQ(stored["grid_reveal"], Json::array());
  EXPECT_EQ(stored["answer"], "BEAR");
}

TEST_F(GuessScreen, AnEmptyTileTakesNoPress) {
  useLevels({{"BEAR"}});
  open();
  // The tile is on screen but holds no letter. The missing "grid" sound shows that the press was
  // not taken as clearing a cell.
  tap("btn_grid1");
  EXPECT_EQ(count(sounds(), "grid"), 0);
}

TEST_F(GuessScreen, AWrongFullGridTurnsRedVibratesAndClearsToWhite) {
  useLevels({{"FOX"}});
  open();
  typeLetters("FO");
  // After F and O, any key but an X makes a wrong answer, so the test does not depend on which
  // decoys the pad holds.
  const int decoy = keyOtherThan("X");
  tap("btn_key" + std::to_string(decoy));
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(cellColor(c), "#ff0000") << c;
  EXPECT_EQ(count(sounds(), "wrong"), 1);
  EXPECT_EQ(vibrations(), 1u);
  // Another key on a full grid only clicks.
  const auto pad = padKeys();
  // There is no cell left for this key. It must stay on the pad and must not start a second
  // judgement.
  tap("btn_key" + std::to_string(pad.begin()->first));
  EXPECT_EQ(padKeys(), pad);
  // The four key sounds are F, O, the decoy and the extra key, so a press that fills nothing is
  // still heard.
  EXPECT_EQ(count(sounds(), "key"), 4);
  tap("btn_grid2");
  for (int c : {1, 3}) EXPECT_EQ(cellColor(c), "#ffffff") << c;
  // The count is still one: neither the extra key nor the clearing of a cell vibrated again.
  EXPECT_EQ(vibrations(), 1u);
}

TEST_F(GuessScreen, SoundZeroSilencesTheVibration) {
  struct Case {
    Json sound;
    std::size_t vibrations;
  };
  // Only the number 0 turns the vibration off. The null case leaves the setting out altogether,
  // and the text "0" is not taken for the number.
  for (const Case& c : {Case{0, 0}, Case{nullptr, 1}, Case{"0", 1}}) {
    SCOPED_TRACE(c.sound.dump());
    restart();
    useLevels({{"FOX"}});
    if (!c.sound.is_null()) presetSettings({{"Settings.Sound", c.sound}});
    open();
    typeLetters("FO");
    tap("btn_key" + std::to_string(keyOtherThan("X")));
    EXPECT_EQ(vibrations(), c.vibrations);
  }
}

// ---- After a solved round ----------------------------------------------------------------------

TEST_F(GuessScreen, ASolvedRoundGoesThroughTheCompletePopupToTheNextRound) {
  useLevels({{"FOX", "PIG"}});
  open();
  typeLetters("FOX");
  EXPECT_EQ(count(sounds(), "levelup"), 1);
  EXPECT_EQ(mgr_popup().openPopups(), std::vector<std::string>{"pop_complete"});
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(cellColor(c), "#000000");
    EXPECT_FALSE(visible("btn_grid" + std::to_string(c)));
  }
  EXPECT_EQ(mgr_settings().getInt("round"), 2);
  closePopup("pop_complete");
  EXPECT_EQ(eventNames(), std::vector<std::string>{"Complete"});
  EXPECT_EQ(state()["events"][0]["fields"]["answer"], "FOX");
  // The event carries the round that was solved, although the stored round is already 2.
  EXPECT_EQ(state()["events"][0]["fields"]["round"], 1);
  EXPECT_TRUE(mgr_popup().openPopups().empty());
  wait(2000);
  EXPECT_EQ(text("lbl_round"), "2");
  EXPECT_EQ(ScnGuessTestPeer::roundObj(*screen())->value("answer", ""), "PIG");
  // The grid is used again for PIG, so the black of the solved FOX must have gone back to white.
  EXPECT_EQ(cellColor(1), "#ffffff");
}

TEST_F(GuessScreen, TheLastRoundOfALevelOpensTheLevelUpThenTheNextLevel) {
  useLevels({{"FOX"}, {"PIG"}});
  open();
  typeLetters("FOX");
  closePopup("pop_complete");
  EXPECT_EQ(mgr_popup().openPopups(), std::vector<std::string>{"pop_levelup"});
  closePopup("pop_levelup");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"Complete", "LevelUp"}));
  // LevelUp reports the level being entered and not the one just finished.
  EXPECT_EQ(state()["events"][1]["fields"]["level"], 2);
  EXPECT_EQ(text("lbl_level"), "Level 2");
  EXPECT_EQ(platform::scenes().currentName(), "scn_guess");
}

TEST_F(GuessScreen, TheVeryLastRoundEndsTheGameOnTheMainMenu) {
  useLevels({{"FOX"}});
  open();
  typeLetters("FOX");
  closePopup("pop_complete");
  EXPECT_EQ(mgr_popup().openPopups(), std::vector<std::string>{"pop_levelup"});
  closePopup("pop_levelup");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"Complete", "AllDone"}));
  // With no level left, AllDone takes the place of LevelUp. Its round is 2, one past the only
  // round there is.
  EXPECT_EQ(state()["events"][1]["fields"]["round"], 2);
  EXPECT_EQ(platform::scenes().currentName(), "scn_mainmenu");
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(GuessScreen, TheLevelInterstitialSkipsTheFirstRoundOnlyWhenTheStartOneWasAllowed) {
  struct Case {
    int startRule;  // u_cb_start: 1 every time, 0 never
    Json levelAsksAfterOpening;
    Json levelAsksAfterNextRound;
  };
  // With rule 1 the start interstitial stands in for the first round's ask, so the count is unset
  // and the next round makes it 2. With rule 0 the first round asks already, giving 2 and then 3.
  for (const Case& c : {Case{1, nullptr, 2}, Case{0, 2, 3}}) {
    SCOPED_TRACE(c.startRule);
    restart();
    useLevels({{"FOX", "PIG"}});
    presetSettings({{"u_cb_start", c.startRule}, {"u_cb_level", 1}});
    ASSERT_NO_FATAL_FAILURE(start());
    platform::scenes().goTo("scn_guess");
    EXPECT_EQ(ScnGuessTestPeer::startInterstitialAsked(*screen()), c.startRule == 1);
    // Each ask raises the count, which starts at 1.
    EXPECT_EQ(mgr_settings().get("u_cb_level_times"), c.levelAsksAfterOpening);
    // Setting the round and reloading moves to round 2 without solving anything, so no popup comes
    // between the two counts. The setting has to come first, as the reload shows the round stored
    // there.
    mgr_settings().set("round", 2);
    ASSERT_TRUE(ScnGuessTestPeer::reloadRound(*screen()));
    EXPECT_EQ(mgr_settings().get("u_cb_level_times"), c.levelAsksAfterNextRound);
  }
}

TEST_F(GuessScreen, TheRateReminderComesOnRoundsTwelveTwentyTwoAndSoOn) {
  struct Case {
    int round;
    int maxrate;
    bool asked;
    const char* profile = "android";  // a build under a store, where the game can be rated
  };
  // The reminder belongs to rounds ending in 2 from 12 on, and maxrate holds the last round
  // already dealt with. Round 22 is therefore asked after 12 but not after 22.
  for (const Case& c : {Case{12, 0, true}, Case{2, 0, false}, Case{13, 0, false},
                        Case{22, 22, false}, Case{22, 12, true},
                        // The desktop build is under no store: never asked, the round is settled.
                        Case{12, 0, false, "desktop"}}) {
    SCOPED_TRACE(std::to_string(c.round) + " on " + c.profile);
    restart();
    // The profile is chosen before the screen opens, because the question is decided while the
    // round is shown.
    platform::device().use(*platform::findProfile(c.profile));
    presetSettings({{"round", c.round}, {"maxrate", c.maxrate}});
    open();
    if (std::string(c.profile) == "desktop") {
      EXPECT_EQ(mgr_settings().getInt("maxrate"), c.round);
    }
    EXPECT_EQ(!state()["alert"].is_null(), c.asked);
    if (c.asked) {
      // Declining settles the round as well: maxrate takes its number, so the same round does not
      // ask again.
      driver.answerAlert(2);  // no, thanks: the round is done with
      EXPECT_EQ(mgr_settings().getInt("maxrate"), c.round);
    }
  }
}

// ---- The attention animation -------------------------------------------------------------------

TEST_F(GuessScreen, TheHintButtonsShakeEveryTenSecondsUntilOneWasTouched) {
  useLevels({{"FOX"}});
  open();
  auto reveal = platform::Driver::findVisible("btn_reveal");
  const double home = reveal->x;
  const int popsBefore = count(sounds(), "pop");
  // The first shake comes at ten seconds, of which open() has used three. The extra 40 ms catch
  // the button while it is still moving.
  wait(10000 - 3000 + 40);
  EXPECT_EQ(count(sounds(), "pop"), popsBefore + 1);
  EXPECT_LT(reveal->x, home);  // on its way out to the left
  wait(1000);
  EXPECT_DOUBLE_EQ(reveal->x, home);
  // A popup stops it, its closing starts it again.
  mgr_popup().show("pop_levelup");
  // Two full periods pass behind the popup, and the count must not rise in either.
  wait(20000);
  EXPECT_EQ(count(sounds(), "pop"), popsBefore + 1);
  restart();
  useLevels({{"FOX"}});
  // This is the mark that using a hint button leaves in the settings. Once it is stored, the shake
  // stays off in later sessions too.
  presetSettings({{"buytouchedbutton", true}});
  open();
  wait(25000);
  EXPECT_EQ(count(sounds(), "pop"), 0);
}

TEST_F(GuessScreen, TheDisabledRemoveButtonIsLeftOutOfTheShake) {
  useLevels({{"ABCDEFGHIJKLMN"}});
  presetSettings({{"skip", 0}});
  open();
  auto remove = platform::Driver::findVisible("btn_remove");
  auto skip = platform::Driver::findVisible("btn_skip");
  const double removeHome = remove->x;
  const double skipHome = skip->x;
  double removeMin = removeHome;
  double skipMin = skipHome;
  wait(7000);
  // The leftmost position over 600 ms is kept, looked at every 20 ms. A single look could fall on
  // a moment when the button is passing its home position.
  for (int i = 0; i < 30; ++i) {
    wait(20);
    removeMin = std::min(removeMin, remove->x);
    skipMin = std::min(skipMin, skip->x);
  }
  // A 14-letter answer disables the remove button, so it must not move at all while the skip
  // button beside it swings out.
  EXPECT_DOUBLE_EQ(removeMin, removeHome);
  EXPECT_LT(skipMin, skipHome - 40);
}

TEST_F(GuessScreen, TheShareChooserClosingRestartsTheAnimation) {
  useLevels({{"FOX"}});
  open();
  tap("btn_share");
  wait(500);
  ASSERT_TRUE(mgr_popup().find("pop_share")) << "the share chooser is open";
  const int pops = count(sounds(), "pop");
  wait(AttentionAnimation::kPeriodMs * 2);
  EXPECT_EQ(count(sounds(), "pop"), pops) << "no attention animation behind the chooser";
  tap("btn_cancel");
  int waited = 0;
  // The limit of three periods ends the loop if the animation never restarts, and the upper bound
  // below then fails.
  while (count(sounds(), "pop") == pops && waited < 3 * AttentionAnimation::kPeriodMs) {
    wait(100);
    waited += 100;
  }
  EXPECT_FALSE(mgr_popup().find("pop_share"));
  // The chooser asks for the restart a second after it closed; the animation's first shake
  // comes a period after that.
  EXPECT_GE(waited, AttentionAnimation::kPeriodMs + 1000);
  // With a period of ten seconds the shake is due between 11000 and 11200 ms. The 200 ms leave
  // room for the chooser to close and for the 100 ms steps of the loop.
  EXPECT_LE(waited, AttentionAnimation::kPeriodMs + 1200);
}

// ---- Buttons -----------------------------------------------------------------------------------

TEST_F(GuessScreen, BackFadesToTheMainMenuAndHidesTheBanner) {
  useLevels({{"FOX"}});
  open();
  tap("btn_back");
  EXPECT_EQ(count(sounds(), "click"), 1);
  wait(300);
  EXPECT_EQ(platform::scenes().currentName(), "scn_mainmenu");
  // The screen object can still be asked after the scene has gone, but it must no longer hold a
  // view.
  EXPECT_EQ(screen()->view(), nullptr);
}

// No ad network serves a desktop: the banner band comes only from the stand-in, which QA
// switches on (a script, a test) or a QA build names in its configuration.
TEST_F(GuessScreen, TheBannerBandComesOnlyFromAnAdProvider) {
  enum class Source { None, Switch, Configuration };
  struct Case {
    const char* name;
    Source source;
    bool banner;
  } cases[] = {
      {"a player's desktop", Source::None, false},
      {"the stand-in switched on", Source::Switch, true},
      {"a QA build's configuration", Source::Configuration, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    useLevels({{"FOX"}, {"CAT"}});
    if (c.source == Source::Switch) useStandInAds();
    if (c.source == Source::Configuration) {
      // The shipped configuration is read and given one more entry, so the build under test
      // differs from the real one in nothing else.
      Json cfgex = Json::parse(
          platform::Files::readPath(std::string(WORDPIC_SOURCE_DIR) + "/res/dat/cfgex.jsn")
              .value_or("{}"));
      cfgex["standInAds"] = {
          {"type", "bool"}, {"default", "true"}, {"apple", ""}, {"google", ""}, {"amazon", ""}};
      writeRes("dat/cfgex.jsn", platform::dumpJson(cfgex));
    }
    open();
    EXPECT_EQ(platform::ads().bannerVisible(), c.banner);
    // The service's answer and the band on screen are checked separately, since either could be
    // wrong alone.
    EXPECT_EQ(platform::Driver::findVisible("ad_banner") != nullptr, c.banner);
  }
}

TEST_F(GuessScreen, GetToolPosGivesTheRevealThenTheRemoveButton) {
  useLevels({{"FOX"}});
  open();
  const auto pos = GuessView::find()->getToolPos();
  EXPECT_DOUBLE_EQ(pos[0], element("btn_reveal")["x"].get<double>());
  EXPECT_DOUBLE_EQ(pos[1], element("btn_reveal")["y"].get<double>());
  EXPECT_DOUBLE_EQ(pos[2], element("btn_remove")["x"].get<double>());
  EXPECT_DOUBLE_EQ(pos[3], element("btn_remove")["y"].get<double>());
}

TEST_F(GuessScreen, OnAmazonTheShareAndSkipButtonsGoAndTheToolsFrameThePicture) {
  platform::device().use(*platform::findProfile("kindle"));
  useLevels({{"FOX"}});
  open();
  EXPECT_FALSE(visible("btn_share"));
  EXPECT_FALSE(visible("btn_skip"));
  const double picture = element("spr_image")["y"].get<double>();
  const double height = element("spr_image")["height"].get<double>();
  // The two tools stand a quarter of the picture's height above and below its position. A picture
  // 200 high at y 300 would put them at 250 and 350.
  EXPECT_NEAR(element("btn_reveal")["y"].get<double>(), picture - height / 4, 0.01);
  EXPECT_NEAR(element("btn_remove")["y"].get<double>(), picture + height / 4, 0.01);
}

// ---- Lifetime and bad input --------------------------------------------------------------------

TEST_F(GuessScreen, LeavingMidAnimationLeavesNothingBehind) {
  useLevels({{"FOX"}});
  ASSERT_NO_FATAL_FAILURE(start());
  // During the type bar, during the key pops, just after the first shake began.
  for (std::int64_t leaveAfter : {0, 250, 700, 10010}) {
    SCOPED_TRACE(leaveAfter);
    platform::scenes().goTo("scn_guess");
    wait(leaveAfter);
    platform::scenes().goTo("scn_mainmenu");
    EXPECT_EQ(screen()->view(), nullptr);
    // The sounds are noted after leaving. The 25 seconds that follow cover two shake periods, so a
    // timer that outlived the screen would add to them.
    const auto played = sounds();
    wait(25000);
    EXPECT_EQ(sounds(), played);  // no late shake
  }
  platform::scenes().goTo("scn_guess");
  wait(3000);
  EXPECT_EQ(padKeys().size(), 14u);
  for (int k = 1; k <= 14; ++k) {
    auto key = platform::Driver::findVisible("btn_key" + std::to_string(k));
    // A key caught halfway through its pop on an earlier visit must not come back at a partial
    // size.
    EXPECT_DOUBLE_EQ(key->xScale, 1) << k;
  }
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(GuessScreen, AMissingPictureLeavesTheAreaEmptyAndTheRoundPlayable) {
  // The level file is written by hand so that it names a .png picture for FOX that is not there to
  // load.
  writeRes("dat/levels.jsn", R"({"1": [{"answer": "FOX", "ftype": ".png"}]})");
  open();
  auto area =
      std::dynamic_pointer_cast<platform::Group>(platform::Driver::findVisible("grp_image"));
  ASSERT_TRUE(area);
  // The picture's group still exists without a child, so a failed load does not take the area
  // away.
  EXPECT_EQ(area->numChildren(), 0u);
  typeLetters("FOX");
  EXPECT_EQ(mgr_popup().openPopups(), std::vector<std::string>{"pop_complete"});
}

TEST_F(GuessScreen, ALayoutWithoutRequiredElementsSaysSoOnceAndStillOpens) {
  std::ifstream in(std::filesystem::path(WORDPIC_SOURCE_DIR) / "res" / "scn_guess.tui");
  Json layout = Json::parse(in);
  const std::set<std::string> dropped = {"lbl_round", "btn_key3", "btn_skip", "lbl_skip",
                                         "bg_hint"};
  // The lambda calls itself for nested children, which is why it is a std::function and captures
  // by reference. A dropped element goes together with everything below it.
  std::function<void(Json&)> prune = [&](Json& node) {
    if (!node.contains("children")) return;
    Json kept = Json::array();
    for (auto& child : node["children"]) {
      if (dropped.count(child.value("id", ""))) continue;
      prune(child);
      kept.push_back(child);
    }
    node["children"] = kept;
  };
  prune(layout);
  writeRes("scn_guess.tui", layout.dump());
  // Layouts already read are kept in this store. Without clearing it, the screen could be built
  // from the full layout and not from the pruned file.
  mgr_tui().tuistoredResource.clear();
  useLevels({{"FOX"}});
  open();
  const auto lines = errorLines();
  // Both required elements are named in a single line, so a badly broken layout does not flood the
  // log.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("lbl_round"), std::string::npos);
  EXPECT_NE(lines[0].find("btn_key3"), std::string::npos);
  EXPECT_EQ(lines[0].find("btn_skip"), std::string::npos);  // optional
  // Only btn_key3 is gone, and the other 13 keys still pop although the type bar they normally
  // wait for is missing as well.
  EXPECT_EQ(padKeys().size(), 13u);
  EXPECT_FALSE(visible("bg_hint"));
}

}  // namespace
