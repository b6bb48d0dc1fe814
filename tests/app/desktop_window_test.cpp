// The desktop build in a real window under a virtual X server (tests/support/virtual_display):
// scripts played from the keyboard, fullscreen and back, the window's place remembered between runs
// and bad place files ignored; under a real window manager (openbox), the window kept where the
// player dragged it over many restarts, the first window fitting the usable area with its frame,
// and the window's class naming the desktop entry; and the installed game with its desktop files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/files.h"
#include "platform/json.h"
#include "support/binary_run.h"
#include "support/window_run.h"

namespace {

namespace fs = std::filesystem;

// The shell's own lookup decides, and its exit status is the answer. The name goes into the
// command unquoted, so it must be a plain word.
bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The docs folder stays in place between the runs of one test, so a second runInWindow starts from
// the window.json that the first one left or that writePlace planted.
class DesktopWindow : public BinaryEnv {
 protected:
  void SetUp() override {
    // The skip returns from SetUp before the base class is set up, and the test body is then not
    // run.
    if (!have("Xvfb")) GTEST_SKIP() << "Xvfb is missing (scripts/install-deps installs it)";
    BinaryEnv::SetUp();
  }
  // Plays the script in a window on a 1024 x 768 virtual screen, with the test's documents.
  BinaryRun runInWindow(const std::string& script) const {
    const fs::path file = dir / "window.script";
    // The unnamed stream is closed at the end of this statement, so the script is fully on disk
    // before the command reads it.
    std::ofstream(file) << script;
    // The cd makes a relative dump name such as menu.json land in dir. Error output is merged into
    // the normal output, because tests search it for the lines the game prints about its files.
    const std::string command =
        std::string("cd '") + dir.string() + "' && " + "SDL_VIDEODRIVER=x11 '" +
        WORDPIC_SOURCE_DIR + "/tests/support/virtual_display' 1024x768 " + windowRunEnvironment() +
        "'" + WORDPIC_BINARY + "' --window --res '" + WORDPIC_SOURCE_DIR + "/res' --docs '" +
        (dir / "docs").string() + "' --script '" + file.string() + "' 2>&1";
    return runCommand(command);
  }
  void writePlace(const std::string& text) const {
    fs::create_directories(dir / "docs");
    std::ofstream(dir / "docs" / "window.json") << text;
  }
  // A missing file and one that does not parse both give an empty Json, so the expectation on a
  // field is what fails.
  Json place() const {
    const auto text = platform::Files::readPath(dir / "docs" / "window.json");
    return text ? platform::parseJson(*text).value_or(Json()) : Json();
  }
};

TEST_F(DesktopWindow, ARoundIsSolvedFromTheKeyboardInAWindow) {
  // The waits let each change of scene finish before the dump that looks at it: Return must lead
  // from the menu to scn_guess, and Escape back.
  const BinaryRun run = runInWindow(
      "setting roundData null\nkey Return\nwait 1500\ndump menu.json\n"
      "key Escape\nwait 700\ndump back.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(state("menu.json")["scene"], "scn_guess");
  EXPECT_EQ(state("back.json")["scene"], "scn_mainmenu");
  EXPECT_EQ(state("menu.json")["window"]["fullscreen"], false);
}

TEST_F(DesktopWindow, FullscreenCentresTheContentAndIsRememberedForTheNextRun) {
  // The dump before F11 records the window's own size, which the checks on the saved file and on
  // the second run compare with.
  BinaryRun run = runInWindow("wait 300\ndump before.json\nkey F11\nwait 500\ndump full.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json before = state("before.json")["window"];
  const Json full = state("full.json")["window"];
  EXPECT_EQ(full["fullscreen"], true);
  EXPECT_EQ(full["width"], 1024);
  // The content at its aspect, the full height, centred between two bars.
  EXPECT_EQ(full["content"]["height"], 768);
  // At a height of 768 the 640:1136 aspect gives a width of about 432.68, which leaves a bar of
  // about 295.66 on either side. The values are fractions, not whole pixels, hence the small
  // tolerance.
  EXPECT_NEAR(full["content"]["width"].get<double>(), 768.0 * 640 / 1136, 1e-6);
  EXPECT_NEAR(full["content"]["left"].get<double>(),
              (1024 - full["content"]["width"].get<double>()) / 2, 1e-6);
  // The file keeps the window's own size, to go back to, and that it was fullscreen.
  EXPECT_EQ(place()["fullscreen"], true);
  // A width of 1024 here would mean that the fullscreen size had replaced the window's own.
  EXPECT_EQ(place()["width"], before["width"]);

  // No key is pressed before the first dump, so fullscreen can come only from the saved file. F11
  // must then lead back to the size measured in the first run.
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
  // This place lies wholly on the 1024 x 768 screen, reaching to 420 across and 680 down, so there
  // is no cause to move or shrink it.
  writePlace(R"({"x": 60, "y": 40, "width": 360, "height": 640, "fullscreen": false})");
  const BinaryRun run = runInWindow("wait 300\ndump placed.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json window = state("placed.json")["window"];
  EXPECT_EQ(window["x"], 60);
  EXPECT_EQ(window["y"], 40);
  EXPECT_EQ(window["width"], 360);
  EXPECT_EQ(window["height"], 640);
  // The game names window.json when it turns something in it down, as the next test expects; a
  // good file must go unmentioned.
  EXPECT_EQ(run.output.find("window.json"), std::string::npos) << run.output;
}

TEST_F(DesktopWindow, ABadPlaceFileIsIgnoredWithOneLine) {
  struct Case {
    const char* what;
    const char* text;
    // Whether the width of 360 survives. It does only in the last case, where the size is usable
    // and just the position is not; a file that is cut short or names a missing display loses its
    // size too.
    bool sizeKept;
  } cases[] = {
      {"truncated", R"({"width": 360, "hei)", false},
      {"enormous", R"({"width": 99999, "height": 640})", false},
      {"a display that is gone", R"({"width": 360, "height": 640, "display": "gone"})", false},
      {"off every display", R"({"x": 5000, "y": 5000, "width": 360, "height": 640})", true},
  };
  for (const auto& c : cases) {
    // The game saves its place in this same file, so each case writes its text anew right before
    // its run.
    writePlace(c.text);
    const BinaryRun run = runInWindow("wait 300\ndump bad.json\n");
    ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    std::size_t lines = 0;
    // This counts how often the name turns up, so a single line naming it twice would fail as
    // well.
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

// What the session printed: each labelled line's numbers, and the window's class.
struct Session {
  int exitCode = -1;
  std::string output;
  // Keyed by the first word of the line; a label printed again replaces the numbers it had before.
  std::map<std::string, std::vector<int>> lines;
  std::string windowClass;
  // Exit codes in the order they were printed. They share one label, so the map above would keep
  // just the last of them.
  std::vector<int> exits;
};

// The window's own box and its frame, from a session line.
struct Framed {
  int x = 0, y = 0, width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
  // Takes the numbers in the order x, y, width, height, left, right, top, bottom. Any other count
  // leaves them all zero instead of reading past the end. The position is that of the window
  // inside its frame, so the frame's corner is at x - left, y - top: an x of 201 with a left
  // border of 1 puts the frame at 200.
  explicit Framed(const std::vector<int>& v) {
    if (v.size() != 8) return;
    x = v[0], y = v[1], width = v[2], height = v[3];
    left = v[4], right = v[5], top = v[6], bottom = v[7];
  }
};

std::ostream& operator<<(std::ostream& out, const Framed& f) {
  return out << f.width << "x" << f.height << " at " << f.x << "," << f.y << " in a frame of "
             << f.left << "/" << f.right << "/" << f.top << "/" << f.bottom;
}

// A test writes a shell scenario of game_ commands, play() runs it in one window manager session,
// and the printed lines come back as a Session. Several starts of the game in one scenario
// therefore meet the same running openbox.
class UnderWindowManager : public BinaryEnv {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"}) {
      if (!have(tool)) GTEST_SKIP() << tool << " is missing (scripts/install-deps installs it)";
    }
    BinaryEnv::SetUp();
  }
  // Plays a scenario of tests/support/openbox_session on a virtual screen of that size, with a
  // panel of that height at its bottom.
  Session play(const std::string& scenario, const std::string& screen = "1024x768",
               int panel = 0) const {
    const fs::path file = dir / "scenario.sh";
    std::ofstream(file) << scenario;
    // The ASAN_OPTIONS expansion keeps options already set and adds a colon, or gives nothing when
    // there are none: halt_on_error=1 becomes halt_on_error=1:detect_leaks=0. The timeout ends a
    // session that hangs, whose exit code of 124 then fails the test.
    const std::string command =
        std::string("cd '") + dir.string() + "' && " +
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" WORDPIC_BINARY='" +
        WORDPIC_BINARY + "' WORDPIC_RES='" + WORDPIC_SOURCE_DIR +
        "/res' WORDPIC_PANEL=" + std::to_string(panel) + " timeout 300 '" + WORDPIC_SOURCE_DIR +
        "/tests/support/openbox_session' " + screen + " '" + file.string() + "' 2>&1";
    const BinaryRun run = runCommand(command);
    Session session{run.exitCode, run.output, {}, {}, {}};
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string label;
      words >> label;
      // The class is text, which the number loop below would drop, so it is read on its own.
      if (label == "class") {
        words >> session.windowClass;
        continue;
      }
      std::vector<int> numbers;
      // Reading stops at the first word that is no number. A line such as "workarea 0 0 1024 768"
      // gives four numbers, while an ordinary message gives none and is not recorded, though it
      // stays in the output.
      for (int n = 0; words >> n;) numbers.push_back(n);
      if (label == "exit" && numbers.size() == 1) session.exits.push_back(numbers[0]);
      if (!numbers.empty()) session.lines[label] = numbers;
    }
    return session;
  }
  // Each start in a scenario gets this same folder, which is how a restart finds the saved place.
  // It goes into the shell text unquoted, so the path must hold no spaces.
  std::string docs() const { return (dir / "player").string(); }
};

TEST_F(UnderWindowManager, TheWindowStaysWhereThePlayerDraggedItOverRestarts) {
  std::string scenario =
      "game_start " + docs() + "\ngame_drag 200 150\ngame_report moved\n" + "game_close\n";
  // Saving the inner corner and restoring it as the frame's would shift the window by the frame's
  // thickness at every start. Over six restarts a title bar of 20 pixels would add up to 120.
  for (int restart = 1; restart <= 6; ++restart) {
    scenario += "game_start " + docs() + "\ngame_report restart" + std::to_string(restart) +
                "\ngame_close\n";
  }
  const Session session = play(scenario);
  ASSERT_EQ(session.exitCode, 0) << session.output;
  // One start for the drag and six restarts make seven exits, and each must be clean.
  ASSERT_EQ(session.exits, std::vector<int>(7, 0)) << session.output;
  const Framed moved(session.lines.at("moved"));
  // The drag put the frame's corner where the player let go.
  EXPECT_EQ(moved.x - moved.left, 200) << moved;
  EXPECT_EQ(moved.y - moved.top, 150) << moved;
  // With no title bar the inner corner and the frame's would be at the same height, and the
  // restarts would prove nothing about telling them apart.
  EXPECT_GT(moved.top, 0) << "openbox drew no title bar: " << moved;
  // Each restart is compared with the place after the drag, not with the restart before it, so a
  // slow drift cannot slip through.
  for (int restart = 1; restart <= 6; ++restart) {
    const Framed again(session.lines.at("restart" + std::to_string(restart)));
    EXPECT_EQ(again.x, moved.x) << "restart " << restart << ": " << again;
    EXPECT_EQ(again.y, moved.y) << "restart " << restart << ": " << again;
    EXPECT_EQ(again.width, moved.width) << "restart " << restart;
    EXPECT_EQ(again.height, moved.height) << "restart " << restart;
  }
}

TEST_F(UnderWindowManager, TheFirstWindowFitsTheUsableAreaWithItsFrame) {
  struct Case {
    const char* screen;
    int panel;
  } cases[] = {{"1024x768", 0}, {"1280x1000", 0}, {"1280x1000", 48}};
  for (const auto& c : cases) {
    const std::string what = std::string(c.screen) + " with a panel of " + std::to_string(c.panel);
    // The saved place of the case before would otherwise be restored, and this would no longer be
    // a first window.
    fs::remove_all(docs());
    const Session session =
        play("game_start " + docs() + "\ngame_report first\ngame_close\n", c.screen, c.panel);
    ASSERT_EQ(session.exitCode, 0) << what << "\n" << session.output;
    ASSERT_EQ(session.lines.count("workarea"), 1u) << what << "\n" << session.output;
    ASSERT_EQ(session.lines.count("first"), 1u) << what << "\n" << session.output;
    const std::vector<int> area = session.lines.at("workarea");
    const Framed first(session.lines.at("first"));
    // Skips the five characters of "1024x" or "1280x", so the screen widths in the table must have
    // four digits; "1280x1000" gives 1000.
    const int screenHeight = std::stoi(std::string(c.screen).substr(5));
    // The work area is left, top, width and height. A panel of 48 on a screen 1000 high must leave
    // 952.
    EXPECT_EQ(area[3], screenHeight - c.panel) << what;
    // The frame within the usable area, as tall as it allows, and centred across it.
    EXPECT_GE(first.x - first.left, area[0]) << what << ": " << first;
    EXPECT_EQ(first.y - first.top, area[1]) << what << ": " << first;
    EXPECT_EQ(first.y + first.height + first.bottom, area[1] + area[3]) << what << ": " << first;
    EXPECT_LE(first.x + first.width + first.right, area[0] + area[2]) << what << ": " << first;
    const int leftGap = first.x - first.left - area[0];
    const int rightGap = area[0] + area[2] - (first.x + first.width + first.right);
    // An odd number of spare pixels cannot be halved: 591 splits into 295 and 296, so the gaps may
    // differ by one.
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << what << ": " << first;
    // Window sizes are whole pixels, so the ratio is only near 0.5634; at a height of 700, one
    // pixel of width moves it by about 0.0014.
    EXPECT_NEAR(static_cast<double>(first.width) / first.height, 640.0 / 1136, 0.005) << what;
  }
}

TEST_F(UnderWindowManager, TheWindowsClassNamesItsDesktopEntry) {
  const Session session = play("game_start " + docs() + "\ngame_class\ngame_close\n");
  ASSERT_EQ(session.exitCode, 0) << session.output;
  // A desktop ties a running window to its entry through this class, and takes the name and icon
  // from there. The file is looked up by the class the window really reported, so changing either
  // one alone fails here.
  const fs::path entry = fs::path(WORDPIC_SOURCE_DIR) / "data" / (session.windowClass + ".desktop");
  const auto text = platform::Files::readPath(entry);
  ASSERT_TRUE(text) << "no desktop entry " << entry << " for the class \"" << session.windowClass
                    << "\"";
  // The newlines on both sides make this match a whole line, not the start of a longer class name.
  EXPECT_NE(text->find("\nStartupWMClass=" + session.windowClass + "\n"), std::string::npos)
      << *text;
}

TEST(InstalledGame, StartsFromAnyFolderAndItsDesktopFilesValidate) {
  const fs::path prefix =
      fs::temp_directory_path() / ("wordpic-install-" + std::to_string(::getpid()));
  const fs::path build = fs::path(WORDPIC_BINARY).parent_path();
  BinaryRun run = runCommand("cmake --install '" + build.string() + "' --prefix '" +
                             prefix.string() + "' 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The dump path is absolute because the game is started from the root folder, where a relative
  // one would end up.
  std::ofstream(prefix / "s") << "wait 500\ndump " << (prefix / "state.json").string() << "\n";
  // No --res is given and the current folder is /, so the installed game must find its resources
  // by itself. The dummy drivers let it run without a display or a sound device.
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
  // Every icon is a rounded square on a see-through ground, whatever its size: clear corners,
  // an opaque middle.
  std::vector<fs::path> pictures = {prefix / "share/wordpic/res/icon.png"};
  // Walking the folder takes in each installed PNG size without a list to keep up to date.
  for (const auto& file : fs::recursive_directory_iterator(prefix / "share/icons")) {
    if (file.path().extension() == ".png") pictures.push_back(file.path());
  }
  for (const auto& picture : pictures) {
    const auto bytes = platform::Files::readPath(picture);
    ASSERT_TRUE(bytes) << picture;
    const auto bitmap = platform::Bitmap::decode(*bytes);
    ASSERT_TRUE(bitmap) << picture;
    const int w = bitmap->width(), h = bitmap->height();
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
      // The top byte of a pixel is its opacity: 0 is clear and 0xff is opaque, so 0xff336699
      // shifted by 24 gives 0xff.
      EXPECT_EQ(bitmap->pixel(x, y) >> 24, 0u) << picture << " at " << x << "," << y;
    }
    EXPECT_EQ(bitmap->pixel(w / 2, h / 2) >> 24, 0xffu) << picture;
  }
  EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/wordpic.svg"));
  const fs::path desktop = prefix / "share/applications/io.github.wordpic.Wordpic.desktop";
  const fs::path metainfo = prefix / "share/metainfo/io.github.wordpic.Wordpic.metainfo.xml";
  // A missing validator counts as a failure, unlike a missing Xvfb, which skips its tests; the
  // checks after it still run.
  if (have("desktop-file-validate")) {
    run = runCommand("desktop-file-validate '" + desktop.string() + "' 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  } else {
    ADD_FAILURE() << "desktop-file-validate is missing (scripts/install-deps installs it)";
  }
  if (have("appstreamcli")) {
    // With --no-net the validator does not try to reach the links in the file, so the result does
    // not depend on a network.
    run = runCommand("appstreamcli validate --no-net '" + metainfo.string() + "' 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  } else {
    ADD_FAILURE() << "appstreamcli is missing (scripts/install-deps installs it)";
  }
  fs::remove_all(prefix);
}

}  // namespace
