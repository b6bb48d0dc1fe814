// The desktop build in a real window under a virtual X server (xvfb-run): scripts played from the
// keyboard, fullscreen and back, the window's place remembered between runs and bad place files
// ignored; and the installed game with its desktop files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/json.h"
#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the game through shell commands, then checks its JSON dumps, its printed output and the
// files it leaves. The window tests write a script, and sometimes a window.json beforehand, into
// the test's folder and start the game under xvfb-run; the documents folder lasts between runs of
// one test, which is how remembering is tested. The install test needs no display and works in its
// own temporary folder. External tools are looked up with the shell's command -v, whose exit code
// is 0 when the tool exists.
bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class DesktopWindow : public BinaryEnv {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so the check stands before the base class does any work.
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs it)";
    BinaryEnv::SetUp();
  }
  // Plays the script in a window on a 1024 x 768 virtual screen, with the test's documents.
  BinaryRun runInWindow(const std::string& script) const {
    const fs::path file = dir / "window.script";
    std::ofstream(file) << script;
    // Options already in ASAN_OPTIONS are kept, with leak detection switched off after them: "a=1"
    // becomes "a=1:detect_leaks=0", and an empty value gives no stray colon. The -a lets xvfb-run
    // pick a free display number. Error output is merged in because tests below search it for
    // messages.
    const std::string command =
        std::string("cd '") + dir.string() + "' && " +
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" SDL_VIDEODRIVER=x11 " +
        "xvfb-run -a -s '-screen 0 1024x768x24' '" + WORDPIC_BINARY + "' --window --res '" +
        WORDPIC_SOURCE_DIR + "/res' --docs '" + (dir / "docs").string() + "' --script '" +
        file.string() + "' 2>&1";
    return runCommand(command);
  }
  void writePlace(const std::string& text) const {
    fs::create_directories(dir / "docs");
    std::ofstream(dir / "docs" / "window.json") << text;
  }
  // A missing or unreadable file gives null, so a comparison with one of its fields fails instead
  // of throwing.
  Json place() const {
    const auto text = platform::Files::readPath(dir / "docs" / "window.json");
    return text ? platform::parseJson(*text).value_or(Json()) : Json();
  }
};

// Return leads from the main menu to the guess scene and Escape leads back, all without a tap.
TEST_F(DesktopWindow, ARoundIsSolvedFromTheKeyboardInAWindow) {
  const BinaryRun run = runInWindow(
      "setting roundData null\nkey Return\nwait 3000\ndump menu.json\n"
      "key Escape\nwait 1000\ndump back.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(state("menu.json")["scene"], "scn_guess");
  EXPECT_EQ(state("back.json")["scene"], "scn_mainmenu");
  EXPECT_EQ(state("menu.json")["window"]["fullscreen"], false);
}

TEST_F(DesktopWindow, FullscreenCentresTheContentAndIsRememberedForTheNextRun) {
  BinaryRun run = runInWindow("wait 300\ndump before.json\nkey F11\nwait 500\ndump full.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json before = state("before.json")["window"];
  const Json full = state("full.json")["window"];
  EXPECT_EQ(full["fullscreen"], true);
  EXPECT_EQ(full["width"], 1024);
  // The content at its aspect, the full height, centred between two bars.
  EXPECT_EQ(full["content"]["height"], 768);
  // 768 * 640 / 1136 is about 432.7, which leaves bars of about 295.7 on each side of the 1024.
  EXPECT_NEAR(full["content"]["width"].get<double>(), 768.0 * 640 / 1136, 1e-6);
  EXPECT_NEAR(full["content"]["left"].get<double>(),
              (1024 - full["content"]["width"].get<double>()) / 2, 1e-6);
  // The file keeps the window's own size, to go back to, and that it was fullscreen.
  EXPECT_EQ(place()["fullscreen"], true);
  // Saving the fullscreen width of 1024 here would leave the second run no window size to return
  // to.
  EXPECT_EQ(place()["width"], before["width"]);

  // The second run gets no place file from the test; it starts from what the first one saved, and
  // F11 now leaves fullscreen.
  run = runInWindow("wait 300\ndump again.json\nkey F11\nwait 500\ndump windowed.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(state("again.json")["window"]["fullscreen"], true);
  const Json windowed = state("windowed.json")["window"];
  EXPECT_EQ(windowed["fullscreen"], false);
  EXPECT_EQ(windowed["width"], before["width"]);
  EXPECT_EQ(windowed["height"], before["height"]);
  EXPECT_EQ(place()["fullscreen"], false);
}

TEST_F(DesktopWindow, ARememberedPlaceIsRestored) {
  writePlace(R"({"x": 60, "y": 40, "width": 360, "height": 640, "fullscreen": false})");
  const BinaryRun run = runInWindow("wait 300\ndump placed.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json window = state("placed.json")["window"];
  EXPECT_EQ(window["x"], 60);
  EXPECT_EQ(window["y"], 40);
  EXPECT_EQ(window["width"], 360);
  EXPECT_EQ(window["height"], 640);
  // A good file is accepted silently, whereas each bad one below must be named once.
  EXPECT_EQ(run.output.find("window.json"), std::string::npos) << run.output;
}

// The first three cases lose the whole file, so the width must differ from 360. The last has a
// usable size and only an unreachable position: the width stays 360 while x must come back below
// 1024.
TEST_F(DesktopWindow, ABadPlaceFileIsIgnoredWithOneLine) {
  struct Case {
    const char* what;
    const char* text;
    bool sizeKept;
  } cases[] = {
      {"truncated", R"({"width": 360, "hei)", false},
      {"enormous", R"({"width": 99999, "height": 640})", false},
      {"a display that is gone", R"({"width": 360, "height": 640, "display": "gone"})", false},
      {"off every display", R"({"x": 5000, "y": 5000, "width": 360, "height": 640})", true},
  };
  for (const auto& c : cases) {
    // Written anew for each case, since a run can save its own place over the file.
    writePlace(c.text);
    const BinaryRun run = runInWindow("wait 300\ndump bad.json\n");
    ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    std::size_t lines = 0;
    // Counts mentions of the file name, so a message naming it twice would fail too.
    for (std::size_t at = run.output.find("window.json"); at != std::string::npos;
         at = run.output.find("window.json", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, 1u) << c.what << "\n" << run.output;
    const Json window = state("bad.json")["window"];
    EXPECT_EQ(window["width"] == 360, c.sizeKept) << c.what;
    EXPECT_LT(window["x"].get<int>(), 1024) << c.what;  // on the screen
  }
}

TEST(InstalledGame, StartsFromAnyFolderAndItsDesktopFilesValidate) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path prefix =
      fs::temp_directory_path() / ("wordpic-install-" + std::to_string(::getpid()));
  const fs::path build = fs::path(WORDPIC_BINARY).parent_path();
  BinaryRun run = runCommand("cmake --install '" + build.string() + "' --prefix '" +
                             prefix.string() + "' 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // game reads it.
  std::ofstream(prefix / "s") << "wait 500\ndump " << (prefix / "state.json").string() << "\n";
  // Started from the root folder and without --res, so the installed game has to find its
  // resources by itself.
  run =
      runCommand("cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                 (prefix / "bin" / "wordpic").string() + "' --headless --docs '" +
                 (prefix / "docs").string() + "' --script '" + (prefix / "s").string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const auto dumped = platform::Files::readPath(prefix / "state.json");
  ASSERT_TRUE(dumped);
  EXPECT_EQ(platform::parseJson(*dumped).value_or(Json())["scene"], "scn_mainmenu");
  for (const char* icon : {"16x16", "48x48", "256x256"}) {
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor" / icon / "apps/wordpic.png")) << icon;
  }
  EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/wordpic.svg"));
  const fs::path desktop = prefix / "share/applications/io.github.wordpic.Wordpic.desktop";
  const fs::path metainfo = prefix / "share/metainfo/io.github.wordpic.Wordpic.metainfo.xml";
  // A missing validator fails the test, unlike a missing xvfb-run, which skips the window tests.
  if (have("desktop-file-validate")) {
    run = runCommand("desktop-file-validate '" + desktop.string() + "' 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  } else {
    ADD_FAILURE() << "desktop-file-validate is missing (scripts/install-deps installs it)";
  }
  if (have("appstreamcli")) {
    run = runCommand("appstreamcli validate --no-net '" + metainfo.string() + "' 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  } else {
    ADD_FAILURE() << "appstreamcli is missing (scripts/install-deps installs it)";
  }
  fs::remove_all(prefix);
}

}  // namespace
