/*
 * Checks the popup shown after a solved round by driving it as a player would and reading back its
 * nodes, settings, sounds, events and shares. Each test prepares its catalogue, layout, build or
 * device first, then calls openGuess to start a round and showComplete to put the popup over it.
 * Showing the popup already stores the next round, so much of what follows checks that the popup
 * keeps to the solved one. Animations are followed through wait, and because showing takes about
 * 100 ms itself, later waits count on from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/mgr_lang.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "common/ui_label.h"
#include "game/model/mgr_game.h"
#include "game/popups/pop_complete.h"
#include "game/popups/popup_env.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/loop.h"
#include "platform/utf8.h"

namespace {

constexpr double kModalAlpha = 0.8;

// One round a level: round 1 has every field, round 2 has an answer and nothing else.
const Json kTwoRounds = {
    {"1",
     {{{"answer", "RED FOX"},
       {"ftype", ".jpg"},
       {"type", "Animal"},
       {"desc", "A clever wild dog.\\nIt hunts at dusk."},
       {"link", "https://en.wikipedia.org/wiki/Red fox?a=1&b=2"}}}},
    {"2", {{{"answer", "OWL"}}}},
};

// Nodes the sample layout leaves out: the answer and round labels.
const Json kAnswerAndRound = Json::array({
    {{"type", "label"},
     {"id", "lbl_answer"},
     {"pos", {300, 470, 1}},
     {"anchor", {0.5, 0.5}},
     {"text", " "},
     {"boxsize", {400, 50}},
     {"fontsize", 30}},
    {{"type", "label"},
     {"id", "lbl_round"},
     {"pos", {80, 118, 1}},
     {"anchor", {0.5, 0.5}},
     {"text", " "},
     {"boxsize", {90, 50}},
     {"fontsize", 30}},
});

// Inherits the environment and its helpers from PopupEnv and adds only shortcuts for this popup.
// Both casts below give null when the node or popup is absent or of another type.
class PopCompleteTest : public PopupEnv {
 protected:
  // The round the popup will show, taken from the model before it moves on.
  Json solvedRound() const { return *mgr_game().getCurRoundObj(); }
  void showComplete() { show("pop_complete", kModalAlpha); }
  // The returned pointer shares ownership, so a test that holds it can still read the popup after
  // it has closed.
  std::shared_ptr<PopComplete> popup() const {
    return std::dynamic_pointer_cast<PopComplete>(mgr_popup().find("pop_complete"));
  }
  static std::shared_ptr<LabelElement> label(const std::string& id) {
    return std::dynamic_pointer_cast<LabelElement>(object(id));
  }
};

TEST_F(PopCompleteTest, SolvingRound7ShowsItAndItsStarTurnsTo8WhileRoundIsAlready8) {
  openGuess({{"round", 7}});
  // Has to be read between openGuess and showComplete, since showing moves the model to round 8.
  // It is a copy, so that move cannot change it.
  const Json solved = solvedRound();
  showComplete();
  EXPECT_EQ(setting("round"), 8);  // stored while the popup is still open
  EXPECT_EQ(text("lbl_stage"), "7");
  auto star = object("spr_star");
  ASSERT_TRUE(star);
  // The star waits at 70% of its final scale, 0.55 * 0.7 = 0.385, and grows to 0.55 only after the
  // delay.
  EXPECT_NEAR(star->xScale, 0.55 * 0.7, 1e-9);
  wait(700);  // 800 ms after building
  EXPECT_EQ(text("lbl_stage"), "7");
  EXPECT_NEAR(star->xScale, 0.55 * 0.7, 1e-9);
  wait(600);  // plus the default tween time
  EXPECT_EQ(text("lbl_stage"), "8");
  EXPECT_NEAR(star->xScale, 0.55, 1e-9);
  // The popup holds the solved round itself, so its answer still matches although the model has
  // moved on.
  EXPECT_EQ(popup()->roundObj.value("answer", ""), solved.value("answer", ""));
  EXPECT_EQ(setting("round"), 8);
}

TEST_F(PopCompleteTest, ShowsTheRoundTheAnswerGrowingInAndTheDescriptionWithItsLineBreak) {
  useCatalogue(kTwoRounds);
  useLayout("pop_complete.tui", kAnswerAndRound);
  openGuess({{"round", 1}});
  showComplete();
  EXPECT_EQ(text("lbl_round"), "1");
  EXPECT_EQ(text("lbl_answer"), "RED FOX");
  // The catalogue text holds a backslash and an n as two characters; the popup has to turn them
  // into one real line break.
  EXPECT_EQ(text("lbl_desc"), "A clever wild dog.\nIt hunts at dusk.");
  auto answer = object("lbl_answer");
  EXPECT_LT(answer->xScale, 0.7);  // about half size, 100 ms into 1000
  auto title = object("lbl_title");
  EXPECT_LT(title->xScale, 0.7);
  wait(1000);
  EXPECT_DOUBLE_EQ(answer->xScale, 1);
  EXPECT_DOUBLE_EQ(title->xScale, 1);
}

TEST_F(PopCompleteTest, ThePictureIsCentredInItsArea) {
  useCatalogue(kTwoRounds);
  openGuess({{"round", 1}});
  showComplete();
  auto area = std::dynamic_pointer_cast<TuiElement>(object("grp_image"));
  ASSERT_TRUE(area);
  // Exactly one child is required before front() is used, and it also shows that the picture was
  // added just once.
  ASSERT_EQ(area->children().size(), 1u);
  const auto picture = area->children().front()->contentBounds();
  const auto box = area->logicalSize();
  // The picture's bounds are in content coordinates, so the area's corners are converted to the
  // same space before the centres are compared. Comparing centres leaves the picture's size open;
  // half a unit of difference is accepted.
  const auto topLeft = area->localToContent({0, 0});
  const auto bottomRight = area->localToContent({box.width, box.height});
  EXPECT_NEAR((picture.xMin + picture.xMax) / 2, (topLeft.x + bottomRight.x) / 2, 0.5);
  EXPECT_NEAR((picture.yMin + picture.yMax) / 2, (topLeft.y + bottomRight.y) / 2, 0.5);
}

TEST_F(PopCompleteTest, ARoundWithOnlyAnAnswerShowsItWithoutPictureOrDescriptionAndMovesOn) {
  useCatalogue(kTwoRounds);
  openGuess({{"round", 2}});
  showComplete();
  auto area = std::dynamic_pointer_cast<TuiElement>(object("grp_image"));
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->children().empty());  // "level/2/1" has no picture
  // A missing description leaves a single space in the label, not an empty text.
  EXPECT_EQ(text("lbl_desc"), " ");
  EXPECT_EQ(text("lbl_grid1"), "O");
  // The stored round goes on to 3 even though this catalogue ends at round 2.
  EXPECT_EQ(setting("round"), 3);
  EXPECT_FALSE(visible("btn_wiki"));  // no link: nothing for the "?" to open
  tap("btn_continue");
  wait(600);
  EXPECT_TRUE(mgr_popup().openPopups().empty());
}

// Where the copy places cell c: the row's first slot, then 70 apart, rows 60 apart.
double slotX(int m, int j) {
  // m is the number of cells in the row and j the cell's place in it, counted from 1. For m = 5
  // the row is 350 wide and starts at 145, so its cells are centred at 180, 250 and so on to 460.
  // The width is capped at nine cells, 630 units.
  return (640 - std::min(9, m) * 70) / 2.0 + 35 + 70.0 * (j - 1);
}

// The space in the answer takes no cell: it only ends the first row, so nine letters fill cells 1
// to 9 without a gap.
TEST_F(PopCompleteTest, TheGridCopySpellsTheSolutionInTheAnswerRows) {
  useCatalogue({{"1", {{{"answer", "TEDDY BEAR"}, {"ftype", ".jpg"}}}}});
  openGuess({{"round", 1}});
  showComplete();
  // Rows "TEDDY" and "BEAR": five cells then four, each row centred on its own.
  const std::string letters = "TEDDYBEAR";
  // Runs past the nine letters to cell 14, so that the leftover cells and their tiles are checked
  // to be hidden as well.
  for (int c = 1; c <= 14; ++c) {
    const std::string id = "lbl_grid" + std::to_string(c);
    auto cell = object(id);
    ASSERT_TRUE(cell) << id;
    if (c > 9) {
      EXPECT_FALSE(cell->visible) << id;
      EXPECT_FALSE(object("btn_grid" + std::to_string(c))->visible) << id;
      continue;
    }
    const bool firstRow = c <= 5;
    EXPECT_TRUE(cell->visibleInTree()) << id;
    EXPECT_EQ(text(id), letters.substr(c - 1, 1)) << id;
    // The place starts again at 1 in the second row: cell 6 is slot 1 of four and lies at 215, not
    // under cell 1 at 180.
    EXPECT_DOUBLE_EQ(cell->x, firstRow ? slotX(5, c) : slotX(4, c - 5)) << id;
    EXPECT_DOUBLE_EQ(cell->y, firstRow ? 60 : 120) << id;
    auto tile = std::dynamic_pointer_cast<platform::Group>(object("btn_grid" + std::to_string(c)));
    ASSERT_TRUE(tile && !tile->children().empty()) << id;
    EXPECT_DOUBLE_EQ(tile->x, cell->x) << id;
    // The tiles are there only to be looked at, so the first child of each must have no touch
    // handler.
    EXPECT_FALSE(tile->children().front()->onTouch) << id << " tile takes touches";
  }
}

TEST_F(PopCompleteTest, TheWaveBobsEachCellTenUnitsOneAfterTheOther) {
  useCatalogue({{"1", {{{"answer", "ZEBRA"}, {"ftype", ".jpg"}}}}});
  openGuess({{"round", 1}});
  showComplete();  // 100 ms in: the wave fires first at 200 ms
  auto first = object("lbl_grid1");
  auto fourth = object("lbl_grid4");
  const double rest = first->y;
  double lowestFirst = rest;
  double lowestFourth = rest;
  // -1 means the cell has not left its rest position yet. If it never does, the timing checks at
  // the end fail.
  std::int64_t firstLeftAt = -1;
  std::int64_t fourthLeftAt = -1;
  // Steps of 10 ms are finer than a frame, so the moment a cell first moves is caught to within
  // about one frame, which the tolerance of 34 allows for.
  for (std::int64_t t = 100; t <= 1000; t += 10) {
    wait(10);
    lowestFirst = std::min(lowestFirst, first->y);
    lowestFourth = std::min(lowestFourth, fourth->y);
    if (firstLeftAt < 0 && first->y < rest) firstLeftAt = t;
    if (fourthLeftAt < 0 && fourth->y < rest) fourthLeftAt = t;
    // y grows downwards, so a bob takes the cell up to 10 units above its rest position and never
    // below it.
    EXPECT_GE(first->y, rest - 10);
    EXPECT_LE(first->y, rest);
  }
  // Asks for 7 of the 10 units because the frames need not fall exactly on the peak of the bob.
  EXPECT_LT(lowestFirst, rest - 7);
  EXPECT_LT(lowestFourth, rest - 7);
  // Cell 4 starts 100 ms after cell 1 (frames come every 33 ms).
  EXPECT_NEAR(static_cast<double>(fourthLeftAt - firstLeftAt), 100, 34);
  EXPECT_NEAR(static_cast<double>(firstLeftAt), 200, 34);
}

TEST_F(PopCompleteTest, ClosingStopsTheWaveAndTheStarAndNothingLateTouchesThePopup) {
  openGuess({{"round", 7}});
  showComplete();
  wait(250);  // the wave runs, the star still waits
  // Holding the popup, a label and a cell keeps them readable after closing, so late changes to
  // them would show.
  auto kept = popup();
  auto stage = label("lbl_stage");
  auto cell = object("lbl_grid1");
  const auto wave = kept->aniTimer;
  // Makes sure the timer is running before the close; otherwise finding it stopped afterwards
  // would prove nothing.
  ASSERT_TRUE(platform::loop().timers().pending(wave));
  tap("btn_continue");
  wait(100);
  EXPECT_TRUE(mgr_popup().openPopups().empty());
  EXPECT_FALSE(platform::loop().timers().pending(wave));
  const double y = cell->y;
  // Long enough for the star's 800 ms delay and its tween to have run out, had closing not stopped
  // them.
  wait(2000);
  EXPECT_EQ(stage->getText(), "7");  // the star never finished growing
  EXPECT_DOUBLE_EQ(cell->y, y);
  EXPECT_EQ(setting("round"), 8);
  bool clicked = false;
  for (const auto& s : sounds()) clicked = clicked || s.find("click") != std::string::npos;
  EXPECT_TRUE(clicked);
}

TEST_F(PopCompleteTest, TheWikiButtonReportsTheRoundAndOpensItsLinkUnchangedWithoutSound) {
  useCatalogue(kTwoRounds);
  openGuess({{"round", 1}});
  showComplete();
  const auto soundsBefore = sounds().size();
  tap("btn_wiki");
  const Json dumped = state();
  // The list must not be empty before back() is called on it.
  ASSERT_FALSE(dumped["events"].empty());
  const Json event = dumped["events"].back();
  EXPECT_EQ(event["name"], "btn_wiki");
  EXPECT_EQ(event["fields"]["level"], 1);
  EXPECT_EQ(event["fields"]["round"], 1);
  EXPECT_EQ(event["fields"]["answer"], "RED FOX");
  ASSERT_EQ(dumped["urls"].size(), 1u);
  // The space and the query have to arrive as they stand in the catalogue, with nothing escaped or
  // cut.
  EXPECT_EQ(dumped["urls"][0]["url"], "https://en.wikipedia.org/wiki/Red fox?a=1&b=2");
  EXPECT_EQ(sounds().size(), soundsBefore);
  EXPECT_EQ(mgr_popup().openPopups().size(), 1u);  // it stays open
}

TEST_F(PopCompleteTest, TheWikiButtonShowsOnlyForARoundWithALink) {
  const struct {
    const char* name;
    Json link;
    bool shown;
  } cases[] = {{"link", "https://en.wikipedia.org/wiki/Owl", true},
               {"empty link", "", false},
               {"link that is not a text", 7, false}};
  // One round a level, so that the rounds come in this order.
  Json catalogue = Json::object();
  // Case i becomes level i + 1, so the first case is round 1 and the third is round 3.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    catalogue[std::to_string(i + 1)] = {
        {{"answer", "OWL"}, {"ftype", ".jpg"}, {"link", cases[i].link}}};
  }
  useCatalogue(catalogue);
  // Called once only: each showComplete in the loop moves on to the next round, which brings up
  // the next case.
  openGuess({{"round", 1}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    showComplete();
    EXPECT_EQ(visible("btn_wiki"), c.shown);
    tap("btn_continue");
    // Lets the popup finish closing before the loop shows the next one.
    wait(600);
    ASSERT_TRUE(mgr_popup().openPopups().empty());
  }
}

TEST_F(PopCompleteTest, TheEmailButtonSharesTheSolvedRoundNotTheNextOne) {
  useCatalogue(kTwoRounds);
  openGuess({{"round", 1}});
  showComplete();
  tap("btn_email");
  wait(100);
  const Json shares = state()["shares"];
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["target"], "email");
  // The model is already at round 2, whose answer is "OWL", so a body built from the current round
  // would fail here.
  EXPECT_NE(shares[0]["body"].get<std::string>().find("RED FOX"), std::string::npos);
}

TEST_F(PopCompleteTest, OnAmazonTheShareButtonIsHidden) {
  platform::device().use(*platform::findProfile("kindle"));
  openGuess({{"round", 3}});
  showComplete();
  EXPECT_FALSE(visible("btn_share"));
  EXPECT_TRUE(visible("btn_facebook"));
}

TEST_F(PopCompleteTest, ArabicTitlesNoGrowingAnswerAndTheGridCopyStillRunsLeftToRight) {
  useBuild({{"lang", "arabic"}});
  useCatalogue({{"1", {{{"answer", "قطة"}, {"ftype", ".jpg"}}}}});
  useLayout("pop_complete.tui", kAnswerAndRound);
  openGuess({{"round", 1}});
  showComplete();
  EXPECT_EQ(text("lbl_title"), mgr_lang().getString("lbl_complete_title"));
  EXPECT_EQ(text("lbl_desc"), mgr_lang().getString("lbl_complete_desc"));
  // Already full size right after showing, unlike in the English test, where the answer is still
  // growing at this point.
  EXPECT_DOUBLE_EQ(object("lbl_answer")->xScale, 1);
  EXPECT_LT(object("lbl_title")->xScale, 0.7);  // the title still grows
  // Split by character, not by byte: each of these three letters takes two bytes in UTF-8.
  const auto letters = platform::utf8::chars("قطة");
  for (int c = 1; c <= 3; ++c) {
    const std::string id = "lbl_grid" + std::to_string(c);
    EXPECT_EQ(text(id), letters[c - 1]) << id;
    // The first letter is expected in the leftmost slot: the three cells lie at 250, 320 and 390.
    EXPECT_DOUBLE_EQ(object(id)->x, slotX(3, c)) << id;
  }
}

TEST_F(PopCompleteTest, ARiddleRoundShowsItsRiddleInPlaceOfThePicture) {
  useBuild({{"gametype", "riddle"}});
  useCatalogue({{"1", {{{"answer", "CLOCK"}, {"riddle", "It has hands but cannot clap."}}}}});
  useLayout("pop_complete.tui", Json::array({{{"type", "label"},
                                              {"id", "lbl_riddle"},
                                              {"pos", {300, 235, 1}},
                                              {"anchor", {0.5, 0.5}},
                                              {"text", " "},
                                              {"boxsize", {400, 100}},
                                              {"fontsize", 28}}}));
  openGuess({{"round", 1}});
  showComplete();
  EXPECT_EQ(text("lbl_riddle"), "It has hands but cannot clap.");
  EXPECT_TRUE(std::dynamic_pointer_cast<TuiElement>(object("grp_image"))->children().empty());
  // Compared with what the share manager reports, so the test holds whether or not that target is
  // available.
  EXPECT_EQ(visible("btn_twitter"), mgr_share().canShare("twitter"));
  EXPECT_EQ(text("lbl_grid5"), "K");
  EXPECT_EQ(setting("round"), 2);
}

TEST_F(PopCompleteTest, WithoutAContinueButtonOneErrorAndAReleaseAnywhereCloses) {
  logErrorsToFile();
  useLayout("pop_complete.tui", Json::array(), {"btn_continue"});
  openGuess({{"round", 4}});
  // Counted after openGuess, so that only errors from showing the popup make up the one expected.
  const auto before = errorLines().size();
  showComplete();
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_NE(lines.back().find("btn_continue"), std::string::npos);
  // The missing button does not keep the next round from being stored.
  EXPECT_EQ(setting("round"), 5);
  // With no button to tap by name, the touch is sent as a raw point, and it takes both a press and
  // a release.
  ASSERT_TRUE(driver.touch({320, 1100}, platform::TouchPhase::Began).ok());
  ASSERT_TRUE(driver.touch({320, 1100}, platform::TouchPhase::Ended).ok());
  wait(100);
  EXPECT_TRUE(mgr_popup().openPopups().empty());
}

}  // namespace
