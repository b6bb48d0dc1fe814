// The developer console's QA scenario of tests/scripts/, played by the real binary headless on
// the sample game with a fresh documents folder.
#include <gtest/gtest.h>

#include <string>

#include "support/binary_run.h"

namespace {

// Plays scripts of timed taps and typing in the game, then compares the JSON states they dump
// along the way. Each test checks the exit code first, since the dumps mean little after a failed
// script. One script is read from the scripts folder and the other is built in the test.
const std::string kScripts = std::string(WORDPIC_SOURCE_DIR) + "/tests/scripts/";

// Gives null when no element has the id, and the last match when several do.
Json element(const Json& dumped, const std::string& id) {
  Json found;
  for (const auto& e : dumped["elements"]) {
    if (e.value("id", "") == id) found = e;
  }
  return found;
}

class ConsoleScenario : public BinaryEnv {};

TEST_F(ConsoleScenario, QuickTapsOpenTheConsoleAndNoHintsEmptiesEveryCounter) {
  const BinaryRun result = runFile(kScripts + "console_no_hints.script");
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const Json six = state("six_taps.json");
  EXPECT_EQ(six["scene"], "scn_info");
  EXPECT_EQ(six["popups"], Json::array());

  const Json console = state("console.json");
  EXPECT_EQ(console["popups"], Json::array({"common.pop_input"}));
  EXPECT_TRUE(element(console, "inputtext").is_object());

  const Json after = state("after.json");
  EXPECT_EQ(after["popups"], Json::array());
  for (const char* counter : {"skip", "reveal", "remove"}) {
    EXPECT_EQ(after["settings"][counter], 0) << counter;
  }

  const Json guess = state("guess.json");
  ASSERT_EQ(guess["scene"], "scn_guess");
  for (const char* label : {"lbl_remove", "lbl_reveal", "lbl_skip"}) {
    EXPECT_EQ(element(guess, label).value("text", ""), "+") << label;
  }
}

TEST_F(ConsoleScenario, AWordThatIsNoCommandChangesNoSetting) {
  std::string script = "wait 500\ntap btn_setting\nwait 600\n";
  // Seven taps, 100 ms apart, bring up the input popup; the dump after six in the test above still
  // shows none.
  for (int i = 0; i < 7; ++i) script += "tap btn_admin\nwait 100\n";
  script += "dump before.json\ntype لا تلميحات\ntap btn_ok\nwait 300\ndump after.json\n";
  const BinaryRun result = run(script);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const Json before = state("before.json");
  const Json after = state("after.json");
  // Without this check the test would also pass if the popup had never opened and the word had
  // gone nowhere.
  ASSERT_EQ(before["popups"], Json::array({"common.pop_input"}));
  EXPECT_EQ(after["popups"], Json::array());
  EXPECT_EQ(after["settings"], before["settings"]);
  EXPECT_EQ(after["scene"], "scn_info");
}

}  // namespace
