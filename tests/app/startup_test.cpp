// The start-up sequence: in the test process on the fixture's folders (order of creation and
// initialisation, the scene it opens, the lifecycle handler last), and on the real binary with a
// copy of the shipped resources (bad configuration files and catalogues stop it with one line).
#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/registry.h"
#include "common/cfg.h"
#include "common/enc.h"
#include "common/mgr_settings.h"
#include "game/game_env.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"

namespace {

namespace fs = std::filesystem;
using platform::Files;

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Where the first line holding `part` is, or nothing.
std::optional<std::size_t> lineWith(const std::vector<std::string>& lines, std::string_view part) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(part) != std::string::npos) return i;
  }
  return std::nullopt;
}

class StartupSequence : public GameEnv {
 protected:
  void SetUp() override {
    GameEnv::SetUp();
    // The shipped game behind the test's files: the screens start-up opens find their layouts.
    platform::files().setResourceFolders({res, fs::path(WORDPIC_SOURCE_DIR) / "res"});
    registerScreensAndPopups();
    if (!platform::scenes().defined("scn_mainmenu")) {
      // A build whose registry has no main menu yet still shows the sequence opening it.
      platform::scenes().define("scn_mainmenu", [] { return std::make_unique<platform::Scene>(); });
    }
  }
  // Writes the configuration file from flat values; debug lines go to the debug log unless the
  // values say otherwise, error lines to the error log.
  void writeConfig(Json flat) const {
    if (!flat.contains("debug")) flat["debug"] = true;
    flat["debuglog"] = true;
    flat["errorlog"] = true;
    flat["errorprint"] = false;
    writeRes(Cfg::kFile, platform::dumpJson(cfgEntries(flat)));
  }
  std::vector<std::string> debugLines() const { return linesOf(readDoc("debug.log").value_or("")); }
  Json stored(const char* key) const { return savedSettings().value(key, Json()); }

  platform::Driver driver;  // a fresh engine run on a manual clock
};

TEST_F(StartupSequence, CreatesThenInitialisesTheManagersInTheirOrderAndOpensTheMainMenu) {
  writeConfig({});
  // The managers as in a process that has just begun: none made yet (the fixture made some).
  platform::resetProcessState(platform::Layer::Common);
  ASSERT_TRUE(startup().run()) << startup().problem();
  // The order in which the managers were really made (first reached), the others left out.
  const std::vector<std::string> managers = {
      "enc",          "cfg",      "log",           "fps",       "mgr_settings", "mgr_audio",
      "mgr_lang",     "mgr_res",  "mgr_tui",       "mgr_popup", "mgr_update",   "mgr_remindercheck",
      "mgr_facebook", "mgr_game", "mgr_analytics", "mgr_ads",   "mgr_share",    "mgr_appshare"};
  std::vector<std::string> made;
  for (const auto& instance : platform::madeOrder()) {
    if (std::find(managers.begin(), managers.end(), instance.name) != managers.end()) {
      made.push_back(instance.name);
    }
  }
  EXPECT_EQ(made, managers);
  const std::vector<std::string> expected = {
      "create enc",
      "create cfg",
      "create log",
      "create fps",
      "create sptools",
      "create mgr_settings",
      "create mgr_audio",
      "create mgr_lang",
      "create mgr_res",
      "create mgr_tui",
      "create mgr_popup",
      "create mgr_update",
      "create mgr_remindercheck",
      "create mgr_facebook",
      "create mgr_game",
      "create mgr_analytics",
      "create mgr_ads",
      "create mgr_share",
      "create mgr_appshare",
      "init mgr_settings",
      "init mgr_lang",
      "init mgr_audio",
      "init mgr_game",
      "init mgr_update",
      "init mgr_analytics",
      "init mgr_ads",
      "init mgr_facebook",
      "scene scn_mainmenu",
      "register onSystem",
  };
  EXPECT_EQ(startup().steps(), expected);
  EXPECT_EQ(platform::scenes().currentName(), "scn_mainmenu");
  EXPECT_TRUE(platform::scenes().discardOnChange());

  // The configuration was read before the logger was made, so the debug log starts afresh, and
  // the managers are ready before the menu opens.
  const auto lines = debugLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("logstart:", 0), 0u) << lines.front();
  const auto begin = lineWith(lines, "init begin");
  const auto finished = lineWith(lines, "init finished");
  ASSERT_TRUE(begin && finished);
  EXPECT_LT(*begin, *finished);

  // Settings were loaded before the openings were counted, and the random source was seeded with
  // the clock's whole seconds.
  EXPECT_EQ(stored("opentimes"), 1);
  // (The main menu has drawn from it since, for its beat figure.)
  EXPECT_EQ(platform::random().lastSeed(),
            static_cast<std::uint64_t>(platform::loop().clock().wallSeconds()));
}

TEST_F(StartupSequence, OpensTheMainMenuWithNoTransition) {
  writeConfig({});
  ASSERT_TRUE(startup().run()) << startup().problem();
  EXPECT_EQ(platform::scenes().currentName(), "scn_mainmenu");
  EXPECT_FALSE(platform::scenes().transitioning());  // no effect: it is there at once
  EXPECT_FALSE(lineWith(errorLines(), "there is no scene"));
}

TEST_F(StartupSequence, KeepsThePlayersSettingsFromTheStoredFile) {
  writeConfig({});
  writeDoc("settings.jsn", enc().toZzz(R"({"round": 7, "opentimes": 4})"));
  ASSERT_TRUE(startup().run()) << startup().problem();
  EXPECT_EQ(mgr_settings().get("round"), 7);
  EXPECT_EQ(stored("opentimes"), 5);
}

TEST_F(StartupSequence, StartsAndResumesReachTheUpdateCheckAndAnalyticsBeforeTheLifecycleHandler) {
  // Analytics follows suspends and resumes only outside debug mode.
  writeConfig({{"debug", false},
               {"enabledAnalytics", true},
               {"enabledUpdateCheck", true},
               {"updateCheckUrl", "http://127.0.0.1:9/update?"}});
  ASSERT_TRUE(startup().run()) << startup().problem();
  const std::int64_t started = platform::loop().clock().wallSeconds();
  EXPECT_TRUE(stored("lastupdate").is_null());  // the update check waits for the start event
  platform::loop().emitSystem(platform::SystemEvent::Start);
  EXPECT_EQ(stored("lastupdate"), started);
  EXPECT_EQ(stored("opentimes"), 1);

  ASSERT_TRUE(driver.background(3601).ok());
  EXPECT_EQ(stored("opentimes"), 2);  // a return after more than an hour is a new opening
  EXPECT_EQ(stored("lastupdate"), started + 3601);
}

TEST_F(StartupSequence, RegistersTheLifecycleHandlerLast) {
  writeConfig({{"enabledUpdateCheck", true}, {"updateCheckUrl", "http://127.0.0.1:9/update?"}});
  ASSERT_TRUE(startup().run()) << startup().problem();
  EXPECT_EQ(startup().steps().back(), "register onSystem");
  platform::loop().emitSystem(platform::SystemEvent::Start);
  // Listeners hear an event in the order they were added: the update check's line comes first.
  const auto lines = debugLines();
  const auto update = lineWith(lines, "mgr_update.checkUpdate");
  const auto handler = lineWith(lines, "onSystem\tapplicationStart");
  ASSERT_TRUE(update && handler);
  EXPECT_LT(*update, *handler);
}

TEST_F(StartupSequence, StopsAtABadConfigurationOrCatalogueAndNamesIt) {
  struct Case {
    const char* what;
    const char* file;
    std::optional<std::string> bytes;  // nothing: the file is missing
    const char* lastStep;
  } cases[] = {
      {"configuration missing", "dat/cfgex.jsn", std::nullopt, "create cfg"},
      {"configuration not JSON", "dat/cfgex.jsn", "{\"debug\": ", "create cfg"},
      {"catalogue missing", "dat/levels.jsn", std::nullopt, "init mgr_game"},
      {"catalogue a list", "dat/levels.jsn", "[1, 2]", "init mgr_game"},
  };
  // Only the test's own files: a file it removes must be missing.
  platform::files().setResourceFolders({res});
  for (const auto& c : cases) {
    writeConfig({});
    writeLevelSizes({3});
    if (c.bytes) {
      writeRes(c.file, *c.bytes);
    } else {
      fs::remove(res / c.file);
    }
    EXPECT_FALSE(startup().run()) << c.what;
    EXPECT_NE(startup().problem().find(std::string("res/") + c.file), std::string::npos)
        << c.what << ": " << startup().problem();
    ASSERT_FALSE(startup().steps().empty());
    EXPECT_EQ(startup().steps().back(), c.lastStep) << c.what;
  }
}

// The real binary on a resource folder built from the shipped one: its dat/ folder is a copy a
// test may break, everything else links to the shipped files.
class StartupBinary : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() /
           ("wordpic-startup-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    res = root / "res";
    fs::create_directories(res);
    const fs::path shipped = fs::path(WORDPIC_SOURCE_DIR) / "res";
    for (const auto& entry : fs::directory_iterator(shipped)) {
      if (entry.path().filename() != "dat") {
        fs::create_directory_symlink(entry.path(), res / entry.path().filename());
      }
    }
    fs::copy(shipped / "dat", res / "dat");
    freshDocs();
  }
  void TearDown() override { fs::remove_all(root); }

  void freshDocs() const {
    fs::remove_all(root / "docs");
    fs::create_directories(root / "docs");
  }

  struct Run {
    int exitCode = -1;
    std::vector<std::string> errors;  // the lines on stderr
  };
  // Starts the game headless on a script that waits and dumps its state to state.json.
  Run start() const {
    const fs::path script = root / "start.script";
    Files::writePath(script, "wait 500\ndump " + (root / "state.json").string() + "\n");
    const fs::path err = root / "stderr";
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                WORDPIC_BINARY + "' --headless --res '" + res.string() +
                                "' --docs '" + (root / "docs").string() + "' --caches '" +
                                (root / "caches").string() + "' --script '" + script.string() +
                                "' >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = linesOf(Files::readPath(err).value_or(""));
    return run;
  }
  Json state() const {
    return platform::parseJson(Files::readPath(root / "state.json").value_or("")).value_or(Json());
  }
  std::string shipped(std::string_view name) const {
    return Files::readPath(fs::path(WORDPIC_SOURCE_DIR) / "res" / name).value_or("");
  }
  void put(std::string_view name, const std::optional<std::string>& bytes) const {
    fs::remove(res / name);
    if (bytes) {
      ASSERT_TRUE(Files::writePath(res / name, *bytes));
    }
  }

  fs::path root;
  fs::path res;
};

TEST_F(StartupBinary, ABadConfigurationOrCatalogueStopsTheGameWithOneLineNamingIt) {
  const std::string config = shipped("dat/cfgex.jsn");
  const std::string levels = shipped("dat/levels.jsn");
  struct Case {
    const char* what;
    const char* file;
    std::optional<std::string> bytes;  // nothing: the file is missing
  } cases[] = {
      {"configuration missing", "dat/cfgex.jsn", std::nullopt},
      {"configuration empty", "dat/cfgex.jsn", ""},
      {"configuration truncated", "dat/cfgex.jsn", config.substr(0, config.size() / 2)},
      {"configuration not JSON", "dat/cfgex.jsn", "gametype = picture\n"},
      {"configuration a list", "dat/cfgex.jsn", "[]"},
      {"configuration scrambled and truncated", "dat/cfgex.jsn",
       enc().toZzz(config).substr(0, config.size() / 3)},
      {"catalogue missing", "dat/levels.jsn", std::nullopt},
      {"catalogue empty", "dat/levels.jsn", ""},
      {"catalogue truncated", "dat/levels.jsn", levels.substr(0, levels.size() / 2)},
      {"catalogue not JSON", "dat/levels.jsn", "\xff\xfe not json"},
  };
  for (const auto& c : cases) {
    put("dat/cfgex.jsn", config);
    put("dat/levels.jsn", levels);
    put(c.file, c.bytes);
    freshDocs();
    const Run run = start();
    EXPECT_EQ(run.exitCode, 1) << c.what;
    int stops = 0;
    for (const auto& line : run.errors) stops += line.rfind("wordpic: ", 0) == 0;
    EXPECT_EQ(stops, 1) << c.what;
    ASSERT_FALSE(run.errors.empty()) << c.what;
    EXPECT_EQ(run.errors.back().rfind("wordpic: ", 0), 0u) << c.what;
    EXPECT_NE(run.errors.back().find(std::string("res/") + c.file), std::string::npos)
        << c.what << ": " << run.errors.back();
    EXPECT_FALSE(fs::exists(root / "state.json")) << c.what;  // the script never ran
  }
}

TEST_F(StartupBinary, StartsWithoutSettingsOrDefaultsAndCountsEachOpening) {
  struct Case {
    const char* what;
    bool defaults;
    std::optional<std::string> settings;
    int opentimes;
  } cases[] = {
      {"first start", true, std::nullopt, 1},
      {"no defaults file", false, std::nullopt, 1},
      {"a stored settings file", true, R"({"opentimes": 9, "round": 3})", 10},
      {"a settings file that does not decode", true, "{\"round\": ", 1},
  };
  const std::string defaults = shipped("dat/defsettings.jsn");
  for (const auto& c : cases) {
    put("dat/defsettings.jsn", c.defaults ? std::optional(defaults) : std::nullopt);
    freshDocs();
    if (c.settings) {
      ASSERT_TRUE(Files::writePath(root / "docs/settings.jsn", *c.settings));
    }
    fs::remove(root / "state.json");
    const Run run = start();
    ASSERT_EQ(run.exitCode, 0) << c.what;
    const Json s = state();
    EXPECT_EQ(s.value("scene", ""), "scn_mainmenu") << c.what;
    EXPECT_EQ(s["settings"].value("opentimes", Json()), c.opentimes) << c.what;
    EXPECT_TRUE(s["settings"].value("firsttime", Json()).is_number()) << c.what;
    EXPECT_TRUE(s["settings"].value("lastupdate", Json()).is_number()) << c.what;  // start event
  }
  // A second start on the same documents is one more opening.
  ASSERT_EQ(start().exitCode, 0);
  EXPECT_EQ(state()["settings"].value("opentimes", Json()), 2);
}

}  // namespace
