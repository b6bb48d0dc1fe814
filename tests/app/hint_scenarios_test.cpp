// The hint scenarios of tests/scripts/hint_*.script, played by the real binary headless on the
// sample game with the fixed catalogue of tests/data/fixed_catalogue in front of its own. Its
// first round is COW: keys C1, O8, O13 and W10 can spell it, the other 11 keys
// (2 3 4 5 6 7 9 11 12 14, and the spare O13) are decoys. The sample starts with 3 removals,
// 3 reveals and 1 skip; a dump lists only the values the player's settings hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/binary_run.h"

namespace {

const std::string kScripts = std::string(WORDPIC_SOURCE_DIR) + "/tests/scripts/";

class HintScenario : public BinaryEnv {
 protected:
  HintScenario() { resources = {"tests/data/fixed_catalogue", "res"}; }
  void play(const std::string& name) {
    const BinaryRun result = runFile(kScripts + name + ".script");
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
};

// The last element with that id in a dump (popups come after the screen below them).
Json element(const Json& dumped, const std::string& id) {
  Json found;
  for (const auto& e : dumped["elements"]) {
    if (e.value("id", "") == id) found = e;
  }
  return found;
}

std::string textOf(const Json& dumped, const std::string& id) {
  return element(dumped, id).value("text", "");
}

bool shown(const Json& dumped, const std::string& id) {
  return element(dumped, id).value("visible", false);
}

// The letters of the first three cells.
std::vector<std::string> grid(const Json& dumped) {
  return {textOf(dumped, "lbl_grid1"), textOf(dumped, "lbl_grid2"), textOf(dumped, "lbl_grid3")};
}

// The keys shown on the pad.
std::vector<int> pad(const Json& dumped) {
  std::vector<int> keys;
  for (int k = 1; k <= 14; ++k) {
    if (shown(dumped, "btn_key" + std::to_string(k))) keys.push_back(k);
  }
  return keys;
}

std::vector<std::string> eventNames(const Json& dumped) {
  std::vector<std::string> names;
  for (const auto& e : dumped["events"]) names.push_back(e.value("name", ""));
  return names;
}

// A list of the round's stored hint state, or null when none was stored yet.
Json hintState(const Json& dumped, const char* list) {
  const Json& data = dumped["settings"].value("roundData", Json());
  return data.is_object() ? data.value(list, Json()) : Json();
}

TEST_F(HintScenario, TwoRemovalsTakeEveryDecoyThenThePressOnlyExplains) {
  play("hint_remove");
  // Half of the 11 decoys, from the pad; the O typed into the first cell stays there.
  const Json first = state("first.json");
  EXPECT_EQ(hintState(first, "keys_remove"), Json::array({2, 3, 4, 5, 6}));
  EXPECT_EQ(grid(first), (std::vector<std::string>{"O", " ", " "}));
  EXPECT_EQ(first["settings"]["remove"], 2);
  EXPECT_EQ(textOf(first, "lbl_remove"), "2");
  EXPECT_EQ(element(first, "btn_remove")["alpha"], 1);

  // The rest: the free decoys first, then the misplaced spare O leaves its cell.
  const Json second = state("second.json");
  EXPECT_EQ(hintState(second, "keys_remove"), Json::array({2, 3, 4, 5, 6, 7, 9, 11, 12, 14, 13}));
  EXPECT_EQ(grid(second), (std::vector<std::string>{" ", " ", " "}));
  EXPECT_EQ(pad(second), (std::vector<int>{1, 8, 10}));
  EXPECT_EQ(second["settings"]["remove"], 1);
  EXPECT_EQ(element(second, "btn_remove")["alpha"], 0.5);
  EXPECT_EQ(eventNames(second), (std::vector<std::string>{"Remove", "Remove"}));

  const Json disabled = state("disabled.json");
  ASSERT_TRUE(disabled["alert"].is_object());
  EXPECT_EQ(disabled["alert"]["title"], "Nothing to remove");
  EXPECT_EQ(disabled["alert"]["message"], "Every wrong letter has already been taken away.");
  EXPECT_EQ(disabled["alert"]["buttons"], Json::array({"OK"}));
  EXPECT_EQ(disabled["settings"]["remove"], 1);
  EXPECT_EQ(disabled["popups"], Json::array());
  EXPECT_EQ(eventNames(disabled).size(), 2u);

  // What is left on the pad still spells the answer.
  EXPECT_EQ(state("solved.json")["popups"], Json::array({"pop_complete"}));
}

TEST_F(HintScenario, ARevealOnAFullGridWithOneWrongCellSolvesTheRound) {
  play("hint_reveal");
  const Json wrong = state("wrong.json");
  EXPECT_EQ(grid(wrong), (std::vector<std::string>{"C", "O", "D"}));
  EXPECT_EQ(element(wrong, "lbl_grid3")["color"], "#ff0000");

  const Json revealed = state("revealed.json");
  EXPECT_EQ(grid(revealed), (std::vector<std::string>{"C", "O", "W"}));
  EXPECT_EQ(hintState(revealed, "grid_reveal"), Json::array({3}));
  EXPECT_EQ(revealed["settings"]["reveal"], 2);
  EXPECT_TRUE(shown(revealed, "btn_key3")) << "the D went back to the pad";
  EXPECT_FALSE(shown(revealed, "btn_key10"));
  EXPECT_EQ(revealed["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(revealed["settings"]["round"], 2);
  EXPECT_EQ(eventNames(revealed), (std::vector<std::string>{"Reveal"}));
}

TEST_F(HintScenario, AConfirmedSkipSpendsOneAndACancelledOneNothing) {
  play("hint_skip");
  const Json asked = state("asked.json");
  ASSERT_TRUE(asked["alert"].is_object());
  EXPECT_EQ(asked["alert"]["title"], "Skip this picture?");
  EXPECT_EQ(asked["alert"]["buttons"], Json::array({"Skip", "Keep trying"}));
  EXPECT_EQ(asked["settings"]["skip"], 2) << "nothing is spent before the answer";

  const Json skipped = state("skipped.json");
  EXPECT_EQ(skipped["settings"]["skip"], 1);
  EXPECT_EQ(skipped["settings"]["round"], 2);
  EXPECT_EQ(textOf(skipped, "lbl_round"), "2");
  EXPECT_EQ(textOf(skipped, "lbl_skip"), "1");
  EXPECT_EQ(skipped["popups"], Json::array()) << "a skip is no solved round";
  EXPECT_TRUE(eventNames(skipped).empty());

  const Json kept = state("kept.json");
  EXPECT_EQ(kept["alert"], nullptr);
  EXPECT_EQ(kept["settings"]["skip"], 1);
  EXPECT_EQ(kept["settings"]["round"], 2);
}

TEST_F(HintScenario, OnlyAVideoWatchedToTheEndEarnsTheRevealWhichIsUsedAtOnce) {
  play("hint_video");
  // The popup closed as the video was asked for, and the banner came back.
  const Json playing = state("playing.json");
  EXPECT_EQ(playing["popups"], Json::array());
  EXPECT_EQ(playing["settings"]["reveal"], 0);

  const Json cut = state("cut.json");
  EXPECT_EQ(cut["settings"]["reveal"], 0);
  EXPECT_EQ(hintState(cut, "grid_reveal"), nullptr);
  EXPECT_EQ(textOf(cut, "lbl_reveal"), "+");
  EXPECT_TRUE(eventNames(cut).empty());

  const Json watched = state("watched.json");
  EXPECT_EQ(watched["settings"]["reveal"], 0) << "earned and spent";
  EXPECT_EQ(hintState(watched, "grid_reveal").size(), 1u);
  EXPECT_EQ(textOf(watched, "lbl_reveal"), "+");
  EXPECT_EQ(eventNames(watched), (std::vector<std::string>{"Reveal"}));
}

// Played as a player has it (no ad provider: the popup offers no video) and as QA plays it with
// the stand-in ads (a video offered beside the share). Either way the free skip's offer, its
// texts and its FREE badge go once it was used.
TEST_F(HintScenario, AFacebookShareEarnsOneFreeSkipOnce) {
  const std::vector<std::string> shareOffer = {"btn_facebook", "lbl_shareto", "spr_free",
                                               "lbl_free"};
  const std::vector<std::string> videoOffer = {"btn_watch", "lbl_watch"};
  for (const bool standIn : {false, true}) {
    SCOPED_TRACE(standIn ? "with the stand-in ads" : "without an ad provider");
    TearDown();  // a fresh folder: documents and dumps of this run alone
    SetUp();
    const auto script = platform::Files::readPath(kScripts + "hint_free_skip.script");
    ASSERT_TRUE(script);
    const BinaryRun result = run((standIn ? "ads stand-in on\n" : "") + *script);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const Json offered = state("offered.json");
    EXPECT_EQ(offered["popups"], Json::array({"pop_buyskip"}));
    for (const auto& id : shareOffer) EXPECT_TRUE(shown(offered, id)) << id;
    for (const auto& id : videoOffer) EXPECT_EQ(shown(offered, id), standIn) << id;

    EXPECT_EQ(state("dialog.json")["alert"]["title"], "Facebook");

    // The post grants the skip and asks at once whether to use it.
    const Json earned = state("earned.json");
    EXPECT_EQ(earned["settings"]["isSkipShare"], 1);
    EXPECT_EQ(earned["settings"]["skip"], 1);
    EXPECT_EQ(earned["popups"], Json::array());
    EXPECT_EQ(earned["alert"]["title"], "Skip this picture?");

    const Json skipped = state("skipped.json");
    EXPECT_EQ(skipped["settings"]["skip"], 0);
    EXPECT_EQ(skipped["settings"]["round"], 2);

    const Json again = state("again.json");
    EXPECT_EQ(again["popups"], Json::array({"pop_buyskip"}));
    for (const auto& id : shareOffer) EXPECT_FALSE(shown(again, id)) << id;
    for (const auto& id : videoOffer) EXPECT_EQ(shown(again, id), standIn) << id;
    EXPECT_TRUE(shown(again, "btn_cancel"));
  }
}

TEST_F(HintScenario, ThePicturesScriptDrawsEachPopupAndTheConfirmation) {
  play("hint_screens");
  for (const char* picture : {"buyremove.png", "buyreveal.png", "buyskip.png", "skipconfirm.png"}) {
    EXPECT_GT(std::filesystem::file_size(dir / picture), 10000u) << picture;
  }
}

}  // namespace
