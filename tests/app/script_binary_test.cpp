// Scripts run on the real binary: `wordpic --script FILE` drives the game after its start-up, and
// a failed step names its line and exits 1. These checks need nothing of the main menu's content.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "common/enc.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/services/service_log.h"
#include "support/binary_run.h"
#include "support/window_run.h"

namespace {

namespace fs = std::filesystem;

class ScriptBinary : public BinaryEnv {};

// The PNG's width and height from its header; nothing when the bytes are no PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& bytes) {
  // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type of 4 bytes each,
  // then width at byte 16 and height at byte 20. That makes 24 bytes the least that can be read.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  // Reads four bytes, highest first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640. The cast to unsigned
  // char keeps bytes of 128 and more from counting as negative where char is signed.
  auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return std::pair{word(16), word(20)};
}

TEST_F(ScriptBinary, WaitsThenDumpsAndScreenshotsTheRunningGame) {
  // The script also carries a comment line and a comment after a command, so both forms have to be
  // accepted.
  const BinaryRun result =
      run("# the game after start-up\nwait 1000\ndump state.json\n"
          "screenshot shot.png   # written where the script runs\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const Json s = state("state.json");
  ASSERT_TRUE(s.is_object()) << result.output;
  EXPECT_EQ(s["alert"], nullptr);
  EXPECT_TRUE(s["popups"].is_array());
  EXPECT_TRUE(s["elements"].is_array());
  EXPECT_EQ(s["settings"].value("opentimes", Json()), 1);  // this run's start was counted
  for (const auto& e : s["elements"]) {
    EXPECT_TRUE(e.contains("left") && e.contains("top")) << e.dump();
  }

  const auto shot = platform::Files::readPath(dir / "shot.png");
  ASSERT_TRUE(shot);
  const auto size = pngSize(*shot);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->first, 640);  // the content area of the desktop profile, one pixel a unit
  EXPECT_EQ(size->second, 1136);
}

TEST_F(ScriptBinary, SettingStoresAValueAsTheGameWould) {
  // Two keys are set so that each can be checked by another route: round through the dump,
  // u_update_mins through the file on disk.
  const BinaryRun result = run("setting round 3\nsetting u_update_mins 90\ndump state.json\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(state("state.json")["settings"].value("round", Json()), 3);
  // Stored at once: the file in the documents folder already holds it.
  const auto stored = platform::Files::readPath(dir / "docs" / "settings.jsn");
  ASSERT_TRUE(stored);
  // The settings file is encoded, so it has to go through fromZzz before it can be parsed as JSON.
  const auto saved = platform::parseJson(enc().fromZzz(*stored));
  ASSERT_TRUE(saved) << *stored;
  EXPECT_EQ(saved->value("u_update_mins", Json()), 90);
}

// A long run keeps only the latest of what the services were asked: a key pressed and taken back
// hundreds of times leaves the last few hundred sounds in the dump, the newest last.
TEST_F(ScriptBinary, TheDumpKeepsTheLatestServiceRecordsOfALongRun) {
  std::string script = "setting roundData null\nwait 500\ntap btn_start\nwait 2500\n";
  for (int i = 0; i < 400; ++i) script += "tap btn_key1\ntap btn_grid1\n";
  script += "tap btn_key1\ndump state.json\n";
  const BinaryRun result = run(script);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const Json sounds = state("state.json")["sounds"];
  ASSERT_TRUE(sounds.is_array());
  EXPECT_EQ(sounds.size(), platform::ServiceLog::kKeptPerKind);  // of 801 presses and more
  EXPECT_EQ(sounds.back()["name"], "audio/s_key.mp3");
  EXPECT_EQ(sounds[sounds.size() - 2]["name"], "audio/s_grid.mp3");
}

TEST_F(ScriptBinary, AFailedStepPrintsItsLineAndExitsOne) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 10\n\ntap nosuchid\nwait 10\n", "test.script:3: tap: no element \"nosuchid\""},
      {"wait 10\njump 3\n", "test.script:2: jump: unknown command \"jump\""},
      {"alert 1\n", "test.script:1: alert: no alert is open"},
      {"wait 10\nsetting round {3\n", "test.script:2: setting: "},
      {"setting\n", "test.script:1: setting: usage: setting KEY JSON"},
      {"# not on the guess screen\nsolve\n", "test.script:2: solve: "},
  };
  for (const auto& c : cases) {
    const BinaryRun result = run(c.script);
    EXPECT_EQ(result.exitCode, 1) << c.script;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

bool haveXvfb() {
  return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

// The start of a command that runs on a virtual X screen of its own.
std::string onVirtualDisplay() {
  return std::string("'") + WORDPIC_SOURCE_DIR + "/tests/support/virtual_display' 1024x768 ";
}

TEST(WindowBackend, OpensAWindowAndClosesCleanlyFromItsCloseButton) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  const fs::path docs =
      fs::temp_directory_path() / ("wordpic-window-" + std::to_string(::getpid()));
  fs::create_directories(docs);
  std::string command = onVirtualDisplay() + "'" + WORDPIC_SOURCE_DIR +
                        "/tests/scripts/window/play_and_close.sh' '" + WORDPIC_BINARY + "' '" +
                        WORDPIC_SOURCE_DIR + "/res' '" + docs.string() + "'";
  for (const auto& variable : windowRunVariables()) command += " '" + variable + "'";
  command += " 2>&1";
  const BinaryRun run = runCommand(command);
  fs::remove_all(docs);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("game exit code 0"), std::string::npos) << run.output;
}

TEST_F(ScriptBinary, AScriptCanBeWatchedInAWindow) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  const fs::path file = dir / "watch.script";
  std::ofstream(file) << "wait 500\nsetting round 2\nwait 300\ndump "
                      << (dir / "state.json").string() << "\nscreenshot "
                      << (dir / "shot.png").string() << "\n";
  const std::string command = "SDL_VIDEODRIVER=x11 " + onVirtualDisplay() + windowRunEnvironment() +
                              "'" + WORDPIC_BINARY + "' --window --res '" + WORDPIC_SOURCE_DIR +
                              "/res' --docs '" + (dir / "docs").string() + "' --script '" +
                              file.string() + "' 2>&1";
  const BinaryRun run = runCommand(command);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(state("state.json")["settings"].value("round", Json()), 2);
  EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

}  // namespace
