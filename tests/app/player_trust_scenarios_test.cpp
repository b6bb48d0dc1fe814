// What a desktop player meets on the real binary (headless, the shipped game or a variant in
// front of it): questions whose safe answer is the default, Escape on every question that can be
// declined, keys on a page that covers the game, questions that go with their screen, and the
// faults play turned up (each script in tests/scripts/ says what it plays).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/binary_run.h"
#include "support/dump_query.h"

namespace {

const std::string kScripts = std::string(WORDPIC_SOURCE_DIR) + "/tests/scripts/";

// Each test plays one or more scripts on the binary and then reads the states they dumped by file
// name. Resources and options have to be set before the run starts.
class PlayerTrust : public BinaryEnv {
 protected:
  // The assertion returns from this helper only: after a failed script the test body still goes on
  // to its dumps, so the first failure reported is the one to read.
  void play(const std::string& name) {
    const BinaryRun result = runFile(kScripts + name + ".script");
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  // The text of the alert button Enter presses in a dumped state.
  static std::string defaultAnswer(const Json& state) {
    const Json& alert = state["alert"];
    if (!alert.is_object()) return "";
    // Buttons are numbered from 1 in the dump, so a defaultButton of 2 reads index 1. A number
    // outside the list makes at() throw instead of passing as some other answer.
    return alert["buttons"].at(alert["defaultButton"].get<std::size_t>() - 1).get<std::string>();
  }
};

using dump_query::element;
using dump_query::shown;
using dump_query::textOf;

TEST_F(PlayerTrust, TheRestartQuestionsAnswerEnterSpaceAndEscapeWithCancel) {
  play("restart_default");
  for (const char* asked : {"menu_asked.json", "settings_asked.json"}) {
    SCOPED_TRACE(asked);
    // The local variable hides the fixture's state() from its own initializer on, hence the
    // explicit this.
    const Json state = this->state(asked);
    EXPECT_EQ(state["alert"]["title"], "Start again?");
    EXPECT_EQ(defaultAnswer(state), "Cancel");
    // With both numbers equal, the key that confirms and the key that declines end on the same
    // button, Cancel.
    EXPECT_EQ(state["alert"]["cancelButton"], state["alert"]["defaultButton"]);
  }
  for (const char* kept : {"menu_kept.json", "settings_kept.json", "settings_escaped.json"}) {
    SCOPED_TRACE(kept);
    const Json state = this->state(kept);
    EXPECT_EQ(state["alert"], nullptr);
    // A restart would have lost the stored round, so 5 shows that the progress survived the
    // question.
    EXPECT_EQ(state["settings"]["round"], 5);
    EXPECT_NE(state["scene"], "scn_guess");
  }
}

TEST_F(PlayerTrust, EscapeOnTheSkipQuestionKeepsTryingAndSpendsNothing) {
  play("skip_escape");
  EXPECT_EQ(state("asked.json")["alert"]["title"], "Skip this picture?");
  const Json kept = state("kept.json");
  EXPECT_EQ(kept["alert"], nullptr);
  EXPECT_EQ(kept["scene"], "scn_guess");
  EXPECT_EQ(kept["settings"]["skip"], 2);
  // The settings may hold no round yet; a missing one counts as round 1, so both forms mean that
  // nothing advanced.
  EXPECT_EQ(kept["settings"].value("round", 1), 1);
}

TEST_F(PlayerTrust, ALetterOnTheMoreGamesPageIsIgnoredAndEnterClosesIt) {
  play("more_games_keys");
  const Json page = state("page.json");
  EXPECT_EQ(page["adState"]["page"], "moreapps");
  EXPECT_EQ(page["adState"]["keyHintLit"], false);
  const Json typed = state("typed.json");
  EXPECT_EQ(typed["adState"]["page"], "moreapps");
  // The hint goes from unlit to lit while page and scene stay the same: the letter was noticed but
  // did not reach the menu underneath.
  EXPECT_EQ(typed["adState"]["keyHintLit"], true);
  EXPECT_EQ(typed["scene"], "scn_mainmenu");
  const Json closed = state("closed.json");
  EXPECT_EQ(closed["adState"]["page"], "none");
  EXPECT_EQ(closed["scene"], "scn_mainmenu");  // Enter pressed the close button, not Play
}

TEST_F(PlayerTrust, AResumeToTheMenuTakesTheSkipQuestionAlong) {
  play("resume_skip_question");
  EXPECT_EQ(state("asked.json")["alert"]["title"], "Skip this picture?");
  const Json resumed = state("resumed.json");
  EXPECT_EQ(resumed["scene"], "scn_mainmenu");
  EXPECT_EQ(resumed["alert"], nullptr);
  // The question vanished without being answered, so the skip count must still be 2.
  EXPECT_EQ(resumed["settings"]["skip"], 2);
  EXPECT_EQ(resumed["settings"].value("round", 1), 1);
}

TEST_F(PlayerTrust, ACancelledFacebookLoginLeavesTheFreeSkipOfferWorking) {
  play("hint_free_skip_cancelled");
  const Json cancelled = state("cancelled.json");
  EXPECT_EQ(cancelled["popups"], Json::array({"pop_buyskip"}));
  EXPECT_EQ(cancelled["alert"], nullptr);
  // Asking a second time must bring the login question up again; a cancelled login that left the
  // offer stuck would show no alert here.
  EXPECT_EQ(state("again.json")["alert"]["title"], "Facebook");
}

TEST_F(PlayerTrust, TheVideoWaitNamesItsMinutes) {
  play("video_wait");
  const Json wait = state("wait.json");
  EXPECT_EQ(wait["alert"]["title"], "Please wait");
  EXPECT_EQ(wait["alert"]["message"], "The next video will be ready within 3 min.");
}

TEST_F(PlayerTrust, ARoundWhoseStoredRevealsFillTheGridIsSolvedWhenShown) {
  // A first run stores the first round; the second finds every cell of it revealed, as after a
  // kill between the last reveal and its popup.
  ASSERT_EQ(run("wait 300\ntap btn_start\nwait 2500\ndump first.json\n").exitCode, 0);
  const Json first = state("first.json")["settings"]["roundObj"];
  ASSERT_TRUE(first.is_object());
  const std::string answer = first["answernospace"].get<std::string>();
  Json reveals = Json::array();
  // Cells count from 1 and spaces have none, so a three-letter answer gives [1,2,3]. size() counts
  // bytes, which equals the number of letters only for ASCII text.
  for (std::size_t c = 1; c <= answer.size(); ++c) reveals.push_back(c);  // the sample is ASCII
  // Round and answer are copied from the first run so that the stored reveals belong to the round
  // being shown.
  const Json roundData = {{"round", first["round"]},
                          {"answer", first["answer"]},
                          {"keys_remove", Json::array()},
                          {"grid_reveal", reveals}};
  // dump() without an indent yields a single line, which the line-based script needs for its
  // setting command.
  const BinaryRun second = run("setting roundData " + roundData.dump() +
                               "\nwait 300\ntap btn_start\nwait 3000\ndump shown.json\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const Json shown = state("shown.json");
  EXPECT_EQ(shown["popups"], Json::array({"pop_complete"}));
  // The script has no solve step, so the advance, from round 1 to 2 for instance, comes from
  // showing the filled grid.
  EXPECT_EQ(shown["settings"]["round"], first["round"].get<int>() + 1);
}

TEST_F(PlayerTrust, TheRiddleCompletePopupCountsFromTheRoundAndHasNoLinkButton) {
  resources = {"variants/riddle", "res"};
  play("riddle_complete");
  const Json complete = state("complete.json");
  ASSERT_EQ(complete["popups"], Json::array({"pop_complete"}));
  EXPECT_EQ(textOf(complete, "lbl_stage"), "2");
  EXPECT_FALSE(shown(complete, "btn_wiki"));
  // The later dump reads 3 where the first read 2, so the number is seen counting up while the
  // popup is open.
  EXPECT_EQ(textOf(state("grown.json"), "lbl_stage"), "3");
}

TEST_F(PlayerTrust, OnAKindleTheRiddleToolsStayBelowTheRiddle) {
  resources = {"variants/riddle", "res"};
  options = {"--device", "kindle"};
  play("kindle_riddle_tools");
  const Json guess = state("guess.json");
  const Json riddle = element(guess, "lbl_riddle");
  // Tops grow downwards, so top plus height is the lower edge: a riddle at 100 with height 50 ends
  // at 150, and each tool must start beyond that.
  const double riddleBottom = riddle["top"].get<double>() + riddle["height"].get<double>();
  for (const char* tool : {"btn_reveal", "btn_remove"}) {
    SCOPED_TRACE(tool);
    EXPECT_TRUE(shown(guess, tool));
    EXPECT_GT(element(guess, tool)["top"].get<double>(), riddleBottom);
  }
}

TEST_F(PlayerTrust, TheArabicPopupClosesTopLeftAndRestartSitsInsideItsPanel) {
  resources = {"variants/arabic", "res"};
  play("arabic_popup_close");
  const Json popup = state("popup.json");
  ASSERT_EQ(popup["popups"], Json::array({"pop_buyreveal"}));
  // A close button in the usual right-hand corner would have the larger x and fail here.
  EXPECT_LT(element(popup, "btn_close")["x"].get<double>(),
            element(popup, "spr_panel")["x"].get<double>());
  const Json settings = state("settings.json");
  const Json panel = element(settings, "spr_switchpanel");
  const Json restart = element(settings, "btn_restart");
  // The button must end more than 12 units above the panel's lower edge: for a panel ending at
  // 300, its own bottom has to be less than 288.
  EXPECT_LT(restart["top"].get<double>() + restart["height"].get<double>(),
            panel["top"].get<double>() + panel["height"].get<double>() - 12);
}

}  // namespace
