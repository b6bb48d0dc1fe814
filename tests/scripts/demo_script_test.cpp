// Scripts run on the real binary: `wordpic --script FILE` drives the game's main menu by element
// ids, and a failed step names its line and exits 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/json.h"

namespace {

namespace fs = std::filesystem;

struct BinaryRun {
  // Stays -1 when the command could not be started or did not exit normally, for example when a
  // signal ended it.
  int exitCode = -1;
  std::string output;
};

// Runs a shell command and gives its exit code with its output.
BinaryRun runCommand(const std::string& command) {
  BinaryRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  // Closing the pipe waits for the command and gives a wait status, from which the exit code has
  // to be taken out.
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class ScriptBinary : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("wordpic-script-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir / "docs");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the binary headless on a script file from the test's folder, with stdout and stderr
  // together.
  BinaryRun runFile(const fs::path& file) const {
    // The command starts in the test's folder, so files that a script names by a relative path
    // land where state() looks for them. The dummy drivers remove the need for a screen or a sound
    // device, and the quotes allow spaces in paths.
    const std::string command =
        "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
        WORDPIC_BINARY + "' --res '" + WORDPIC_SOURCE_DIR + "/res' --docs '" +
        (dir / "docs").string() + "' --script '" + file.string() + "' 2>&1";
    return runCommand(command);
  }
  // Writes the script into the test's folder and runs it.
  BinaryRun run(const std::string& script) const {
    const fs::path file = dir / "test.script";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the binary reads it.
    std::ofstream(file) << script;
    return runFile(file);
  }

  // Reads a dump from the test's folder. A missing or unreadable file and text that is not JSON
  // both give a null value.
  Json state(const std::string& name) const {
    auto text = platform::Files::readPath(dir / name);
    return text ? parseJsonOrNull(*text) : Json();
  }
  static Json parseJsonOrNull(const std::string& text) {
    auto json = platform::parseJson(text);
    return json ? *json : Json();
  }
  // Searches the dumped elements for the id and gives null when none has it.
  static Json element(const Json& state, const std::string& id) {
    for (const auto& e : state["elements"]) {
      if (e["id"] == id) return e;
    }
    return nullptr;
  }

  fs::path dir;
};

TEST_F(ScriptBinary, SwitchesTheSoundAndAnswersTheRestartConfirmation) {
  const BinaryRun result =
      runFile(fs::path(WORDPIC_SOURCE_DIR) / "tests" / "scripts" / "menu_tap.script");
  // Stops here on failure, since the dumps read below exist only if the script got that far.
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const Json sound = state("sound.json");
  EXPECT_EQ(sound["scene"], "scn_mainmenu");
  EXPECT_EQ(sound["alert"], nullptr);
  // The two sound buttons take turns: one is hidden while the other shows, and the stored setting
  // must agree with them.
  EXPECT_EQ(element(sound, "btn_sound_turnon")["visible"], false);
  EXPECT_EQ(element(sound, "btn_sound_turnoff")["visible"], true);
  EXPECT_EQ(sound["settings"]["Settings.Sound"], 0);

  const Json alert = state("alert.json");
  EXPECT_EQ(alert["alert"]["title"], "Start again?");
  EXPECT_EQ(alert["alert"]["buttons"], Json::array({"Restart", "Cancel"}));
  // A size over 1000 bytes rules out an empty or cut-off picture.
  EXPECT_TRUE(fs::file_size(dir / "alert.png") > 1000);

  const Json answered = state("answered.json");
  EXPECT_EQ(answered["alert"], nullptr);
  EXPECT_EQ(answered["scene"], "scn_mainmenu");
}

TEST_F(ScriptBinary, AnAlertBlocksTheSceneAndIsAnsweredByNumber) {
  const std::string out = dir.string();
  // The tap on the sound button is the fourth script line, which is the number expected in the
  // message.
  const BinaryRun blocked = run("wait 1000\ntap btn_restart\nwait 100\ntap btn_sound_turnon\n");
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_NE(blocked.output.find(":4: tap: \"btn_sound_turnon\" is covered"), std::string::npos)
      << blocked.output;

  // Alert buttons count from one, so 2 is "Cancel". The scene stays the main menu and the same tap
  // now gets through.
  const BinaryRun answered =
      run("wait 1000\ntap btn_restart\nwait 100\nalert 2\nwait 50\ntap btn_sound_turnon\n"
          "dump " +
          out + "/state.json\n");
  ASSERT_EQ(answered.exitCode, 0) << answered.output;
  const Json s = state("state.json");
  EXPECT_EQ(s["alert"], nullptr);
  EXPECT_EQ(s["scene"], "scn_mainmenu");
  EXPECT_EQ(element(s, "btn_sound_turnoff")["visible"], true);
}

TEST_F(ScriptBinary, AFailedStepPrintsItsLineAndExitsOne) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 10\n\ntap btn_nothing\nwait 10\n", "test.script:3: tap: no element \"btn_nothing\""},
      {"wait 10\njump 3\n", "test.script:2: jump: unknown command \"jump\""},
      {"alert 1\n", "test.script:1: alert: no alert is open"},
  };
  for (const auto& c : cases) {
    const BinaryRun result = run(c.script);
    EXPECT_EQ(result.exitCode, 1) << c.script;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

bool haveXvfb() {
  // The shell's lookup gives 0 only when the tool is found, and its output is thrown away.
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

TEST(WindowBackend, OpensAWindowAndClosesCleanlyFromItsCloseButton) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
  // This test has no fixture, so it makes and removes its own folder, named by the process id.
  const fs::path docs =
      fs::temp_directory_path() / ("wordpic-window-" + std::to_string(::getpid()));
  fs::create_directories(docs);
  // The -a option picks a free display number, so runs at the same time do not collide.
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1024x768x24' '") +
                              WORDPIC_SOURCE_DIR + "/tests/scripts/window/play_and_close.sh' '" +
                              WORDPIC_BINARY + "' '" + WORDPIC_SOURCE_DIR + "/res' '" +
                              docs.string() + "' 2>&1";
  const BinaryRun run = runCommand(command);
  // Removed before the checks, so the folder is gone even when one of them fails.
  fs::remove_all(docs);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The exit code above belongs to the wrapper script; the game's own code is read from the text
  // it prints.
  EXPECT_NE(run.output.find("game exit code 0"), std::string::npos) << run.output;
}

TEST_F(ScriptBinary, AScriptCanBeWatchedInAWindow) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
  // Absolute paths are written into the script because this command does not change to the test's
  // folder first.
  const fs::path file = dir / "watch.script";
  std::ofstream(file) << "wait 500\ntap btn_sound_turnon\nwait 300\ndump "
                      << (dir / "state.json").string() << "\nscreenshot "
                      << (dir / "shot.png").string() << "\n";
  const std::string command =
      std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ") +
      "SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1024x768x24' '" + WORDPIC_BINARY +
      "' --window --res '" + WORDPIC_SOURCE_DIR + "/res' --docs '" + (dir / "docs").string() +
      "' --script '" + file.string() + "' 2>&1";
  const BinaryRun run = runCommand(command);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The tap must work in a real window just as it does headless, so the same button is checked.
  EXPECT_EQ(element(state("state.json"), "btn_sound_turnoff")["visible"], true);
  EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

}  // namespace
