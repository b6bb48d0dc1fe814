// The clue views of the zoom-in, four-picture and riddle games on their variant builds, and what
// they make of bad rounds: the round stays playable, the view shows what it can, one error line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_tui.h"
#include "game/screens/clue_four.h"
#include "game/screens/scn_guess.h"
#include "game/screens/scn_guess_peer.h"
#include "game/screens/screen_env.h"
#include "platform/device.h"
#include "platform/display/display_object.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace {

// Plays one variant of the game on a few rounds written by the test. The calls go in order:
// useRounds(), then edits to picture files, then open(), since the game reads its resources from
// there on.
class ClueViews : public ScreenEnv {
 protected:
  void TearDown() override {
    mgr_popup().reset();
    // Decoded layouts outlive a test, and the variants bring their own, so they are cleared for
    // the next one.
    mgr_tui().tuistoredResource.clear();
    ScreenEnv::TearDown();
  }
  // Plays a variant with a one-level catalogue of our own, in catalogue order.
  void useRounds(const char* variant, const Json& rounds) {
    useVariant(variant);
    writeRes("dat/levels.jsn", platform::dumpJson(Json{{"1", rounds}}));
    // Maps each position to itself, {"1": 1, "2": 2} for two rounds, so that the rounds are played
    // as listed.
    Json order = Json::object();
    for (std::size_t i = 1; i <= rounds.size(); ++i) order[std::to_string(i)] = i;
    presetSettings({{"levelSeq", order}, {"levelSeqLevel", 1}});
  }
  // Starts, logs errors to the file, opens the guess screen and waits for the keys.
  void open() {
    ASSERT_TRUE(startGame());
    // Logging to the file starts only after the game is up, so errorLines() holds what opening the
    // guess screen and playing on it report.
    logErrorsToFile();
    ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
    wait(3000);
  }
  static ScnGuess* screen() { return platform::scenes().find<ScnGuess>("scn_guess"); }
  // Finds visible objects only; an object that is hidden gives null, just like one that does not
  // exist.
  static std::shared_ptr<platform::DisplayObject> find(const char* id) {
    return platform::Driver::findVisible(id);
  }
  // Taps, through the pad, the keys that spell the answer (one byte a letter).
  void typeAnswer(const std::string& answer) {
    for (char letter : answer) {
      // A space in the answer has no key on the pad.
      if (letter == ' ') continue;
      bool found = false;
      for (int k = 1; k <= 14 && !found; ++k) {
        const std::string n = std::to_string(k);
        // A key that has left the pad is passed over, which lets the second E of BEE find the
        // other E key.
        if (visible("btn_key" + n) && text("lbl_key" + n) == std::string(1, letter)) {
          tap("btn_key" + n);
          found = true;
        }
      }
      // Ends the typing at the first letter without a key; the calling test carries on and fails
      // at its next check.
      ASSERT_TRUE(found) << "no key " << letter;
    }
  }
  // Touches a point and not an element, for places where there may be nothing to find by id.
  void touchAt(platform::Point at) {
    driver.touch(at, platform::TouchPhase::Began);
    driver.touch(at, platform::TouchPhase::Ended);
  }
};

// Merges the square's fields into the round as they are, so a side that is missing or not a number
// reaches the game unchanged.
Json zoomRound(const char* answer, Json square) {
  Json round = {{"answer", answer}, {"ftype", ".jpg"}, {"type", "Thing"}};
  round.update(square);
  return round;
}

// ---- Zoom-in -------------------------------------------------------------------------------

TEST_F(ClueViews, TheDetailSquareFillsTheAreaFromTheDetailPicture) {
  useRounds("zoom", Json::array({zoomRound("BEE", {{"x", 100}, {"y", 60}, {"s", 200}})}));
  open();
  const auto image = find("grp_image");
  ASSERT_TRUE(image);
  // The area is 400 units wide: twice the photograph's scale, shifted by (-2x, -2y).
  EXPECT_DOUBLE_EQ(image->xScale, 2);
  EXPECT_DOUBLE_EQ(image->x, -200);
  EXPECT_DOUBLE_EQ(image->y, -120);
  EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// A round with one defect, the text its error line must contain and the scale the picture falls
// back to or keeps.
struct BadZoom {
  const char* name;
  Json square;
  const char* brokenPicture;  // a file of the round written over with junk, or ""
  const char* errorMentions;
  double scale;  // grp_image's scale while the round is shown
};

// GoogleTest finds this function by its name and argument type and prints the row's name instead
// of the raw bytes of the struct.
void PrintTo(const BadZoom& c, std::ostream* os) {
  *os << c.name;
}

class BadZoomRound : public ClueViews, public testing::WithParamInterface<BadZoom> {};

// Each bad round is shown as well as it can be, said once, and can be solved to its panel.
TEST_P(BadZoomRound, StaysPlayableWithOneErrorLine) {
  const BadZoom& c = GetParam();
  // The second round is a good one with a side of 100, which shows that the defect does not carry
  // over: its scale is 400 / 100 = 4.
  useRounds("zoom", Json::array({zoomRound("BEE", c.square), zoomRound("TIGER", {{"s", 100}})}));
  // Must be written before open() loads the pictures. An empty name means the defect is in the
  // square alone.
  if (*c.brokenPicture) writeRes(c.brokenPicture, "not a picture");
  open();
  const auto lines = errorLines();
  // The message is built even for an empty list, so it must not touch lines[0] in that case.
  ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " / " + lines.back());
  EXPECT_NE(lines[0].find(c.errorMentions), std::string::npos) << lines[0];
  const auto image = find("grp_image");
  ASSERT_TRUE(image);
  // A side of 0 would make 400 / 0 infinite, and the position computed from it would be no use
  // either.
  EXPECT_TRUE(std::isfinite(image->x) && std::isfinite(image->y));
  EXPECT_DOUBLE_EQ(image->xScale, c.scale);

  typeAnswer("BEE");
  wait(1500);
  // Solving moves the stored round on at once, while the picture stays on screen behind the panel
  // until the continue button is tapped.
  EXPECT_EQ(mgr_settings().getInt("round"), 2);
  EXPECT_TRUE(visible("bg_next"));
  EXPECT_TRUE(std::isfinite(image->xScale) && std::isfinite(image->x));
  tap("btn_guesscontinue");
  wait(500);
  EXPECT_EQ(text("lbl_round"), "2");
  EXPECT_DOUBLE_EQ(image->xScale, 4);  // the next round zooms in again
}

// A side that cannot be used gives scale 1. The square partly outside reaches 300 + 200 = 500 but
// keeps its scale of 400 / 200 = 2, and a broken picture leaves the scale at 400 / 100 = 4.
INSTANTIATE_TEST_SUITE_P(
    Rounds, BadZoomRound,
    testing::Values(
        BadZoom{"SideZero", {{"x", 10}, {"y", 10}, {"s", 0}}, "", "detail size", 1},
        BadZoom{"SideNegative", {{"x", 10}, {"y", 10}, {"s", -50}}, "", "detail size", 1},
        BadZoom{"SideMissing", {{"x", 10}, {"y", 10}}, "", "detail size", 1},
        BadZoom{"SideNotANumber", {{"s", "big"}}, "", "detail size", 1},
        BadZoom{"PartlyOutside", {{"x", 300}, {"y", 300}, {"s", 200}}, "", "outside", 2},
        BadZoom{"DetailBroken", {{"x", 0}, {"y", 0}, {"s", 100}}, "level/1/1.jpg", "1.jpg", 4},
        BadZoom{
            "PhotographBroken", {{"x", 0}, {"y", 0}, {"s", 100}}, "level/1/1_f.jpg", "1_f.jpg", 4}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ClueViews, OnTheStoreWithoutSharingTheNextZoomInRoundBringsNoShareOrSkip) {
  // The device is chosen before the game starts, so that start-up already sees the store without
  // sharing.
  platform::device().use(*platform::findProfile("kindle"));
  useRounds("zoom",
            Json::array({zoomRound("BEE", {{"s", 100}}), zoomRound("TIGER", {{"s", 100}})}));
  open();
  EXPECT_FALSE(visible("btn_share"));
  EXPECT_FALSE(visible("btn_skip"));
  typeAnswer("BEE");
  wait(1500);
  tap("btn_guesscontinue");
  wait(500);
  // Moving to the next round brings the tools back, so the hidden ones are checked a second time
  // along with two that must return.
  EXPECT_EQ(text("lbl_round"), "2");
  EXPECT_FALSE(visible("btn_share"));
  EXPECT_FALSE(visible("btn_skip"));
  EXPECT_TRUE(visible("btn_reveal"));
  EXPECT_TRUE(visible("btn_back"));
}

// ---- Four pictures -------------------------------------------------------------------------

TEST_F(ClueViews, APictureThatDoesNotLoadLeavesItsSquareDeadAndTheOthersWorking) {
  useRounds("four", Json::array({{{"answer", "FRUIT"}, {"ftype", ".jpg"}, {"type", "Category"}}}));
  // Only the second of the four pictures is damaged, so a single error line is expected.
  writeRes("level/1/1_2.jpg", "not a picture");
  open();
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("1_2.jpg"), std::string::npos) << lines[0];
  const auto area = find("grp_image");
  ASSERT_TRUE(area);
  // Converts a point inside the picture area to the screen, so the touches hold wherever the
  // layout puts the area.
  auto at = [&](double px, double py) { return area->localToContent({px, py}); };
  touchAt(at(322, 100));  // picture 2: nothing there to enlarge
  wait(400);
  EXPECT_FALSE(visible("image2"));
  touchAt(at(100, 100));  // picture 1 still enlarges
  wait(400);
  EXPECT_TRUE(visible("image1"));
}

// Needs no running game, since pictureAt() works from a point and the area's size alone. Pictures
// count along the rows: 1 and 2 on top, 3 and 4 below. An empty result means a margin or a gap, as
// for (216, 100), which lies between pictures 1 and 2.
TEST(FourPictureSquares, TheHitAreasLeaveOutMarginsAndGaps) {
  const platform::Size area{433, 433};
  struct Case {
    platform::Point at;
    std::optional<int> picture;
  };
  for (const Case& c :
       {Case{{5, 5}, {}}, Case{{100, 100}, 1}, Case{{216, 100}, {}}, Case{{300, 100}, 2},
        Case{{100, 300}, 3}, Case{{300, 300}, 4}, Case{{11, 100}, {}}, Case{{211, 100}, {}},
        Case{{425, 300}, {}}, Case{{300, 430}, {}}}) {
    EXPECT_EQ(FourPicturesClue::pictureAt(c.at, area), c.picture) << c.at.x << "," << c.at.y;
  }
}

// ---- Emoji ---------------------------------------------------------------------------------

TEST_F(ClueViews, TheEmojiGameDimsAFullRemoveButtonFurther) {
  // Fourteen letters leave no decoy on the pad: the remove hint has nothing to take.
  useRounds("emoji",
            Json::array({{{"answer", "ABCDEFGHIJKLMN"}, {"ftype", ".jpg"}, {"type", "Long"}}}));
  open();
  // The state is read through the test peer and the look from the element, so that both the lock
  // and its dimming are covered.
  EXPECT_TRUE(ScnGuessTestPeer::removeDisabled(*screen()));
  EXPECT_DOUBLE_EQ(element("btn_remove")["alpha"].get<double>(), 0.4);
}

// ---- Riddle --------------------------------------------------------------------------------

TEST_F(ClueViews, ARiddleRoundWithoutItsTextIsPlayedByItsAnswer) {
  // The first round has no riddle field at all. It costs one error line and an empty label, but
  // the answer can still be typed and opens the completion popup.
  useRounds("riddle", Json::array({{{"answer", "EGG"}, {"type", "Riddle"}},
                                   {{"answer", "KEY"}, {"riddle", "It opens locks."}}}));
  open();
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("riddle"), std::string::npos) << lines[0];
  EXPECT_EQ(text("lbl_riddle"), "");
  typeAnswer("EGG");
  wait(1500);
  EXPECT_EQ(state()["popups"], Json::array({"pop_complete"}));
}

TEST_F(ClueViews, ANewRiddleRoundCancelsTheLastFade) {
  useRounds("riddle", Json::array({{{"answer", "EGG"}, {"riddle", "Break me first."}},
                                   {{"answer", "KEY"}, {"riddle", "It opens locks."}}}));
  ASSERT_TRUE(startGame());
  ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
  // Shorter than the wait in open(), so that the first riddle is still fading in when the round
  // changes.
  wait(500);
  const auto riddle = find("lbl_riddle");
  ASSERT_TRUE(riddle);
  mgr_settings().set("round", 2);
  ScnGuessTestPeer::reloadRound(*screen());
  // 0.1 is where a fade starts, so the label has begun again instead of going on from the old
  // value.
  EXPECT_DOUBLE_EQ(riddle->alpha, 0.1);
  EXPECT_EQ(text("lbl_riddle"), "It opens locks.");
  // cancelAll() returns how many tweens it stopped, so 1 means the earlier fade was already gone.
  // It also ends the new fade, which is why this check comes last.
  EXPECT_EQ(platform::tweens().cancelAll(*riddle), 1) << "only the new fade runs";
}

TEST_F(ClueViews, TheRiddleRoundCompletePopupCountsOnFromTheRoundSolved) {
  useRounds("riddle", Json::array({{{"answer", "EGG"}, {"riddle", "Break me first."}},
                                   {{"answer", "KEY"}, {"riddle", "It opens locks."}}}));
  // Starts on the second round, so the solved number differs from the 1 in the layout.
  presetSettings({{"round", 2}});
  open();
  typeAnswer("KEY");
  wait(300);
  ASSERT_EQ(state()["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(text("lbl_stage"), "2");  // the solved round, not the layout's own "1"
  // By 2300 ms after the answer the popup has counted on from 2 to the next round, 3.
  wait(2000);
  EXPECT_EQ(text("lbl_stage"), "3");
  EXPECT_FALSE(visible("btn_wiki")) << "the riddles have no links to open";
}

TEST_F(ClueViews, OnAKindleTheRiddleToolsKeepTheirRowBelowTheRiddle) {
  platform::device().use(*platform::findProfile("kindle"));
  useRounds("riddle", Json::array({{{"answer", "EGG"}, {"riddle", "Break me first."}}}));
  open();
  EXPECT_FALSE(visible("btn_skip"));
  // The lower edge is top plus height. Positions grow downwards, so a tool with a greater top lies
  // below the riddle.
  const double riddleBottom =
      element("lbl_riddle")["top"].get<double>() + element("lbl_riddle")["height"].get<double>();
  for (const char* tool : {"btn_reveal", "btn_remove"}) {
    ASSERT_TRUE(visible(tool)) << tool;
    EXPECT_GT(element(tool)["top"].get<double>(), riddleBottom) << tool;
  }
  // Equal heights on the screen show that the two remaining tools still share one row without the
  // skip button.
  EXPECT_DOUBLE_EQ(element("btn_reveal")["y"].get<double>(),
                   element("btn_remove")["y"].get<double>());
}

}  // namespace
