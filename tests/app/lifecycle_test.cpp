/*
 * Checks what a suspend, a resume or the end of the game does to the current screen, the handler
 * and unsaved progress. Tests set a state, then send the game to the background through the driver
 * or emit one system event on the loop, and read back the scene, the log or the settings file.
 * Handler, scenes and managers are shared between tests, so leftovers have to be reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/lifecycle.h"
#include "common/common_env.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "platform/files.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"

namespace {

using platform::scenes;

class Lifecycle : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    logErrorsToFile();
    // Bare scenes under the game's names are enough, because the tests compare only the current
    // scene's name.
    for (auto name : {"scn_mainmenu", "scn_guess", "scn_info"}) {
      scenes().define(name, [] { return std::make_unique<platform::Scene>(); });
    }
    // The fixture only refers to the handler, so values an earlier test left in it are cleared
    // before it is registered.
    handler.suspendTime = 0;
    handler.popupActivity = nullptr;
    handler.registerWithLoop();
  }
  void TearDown() override {
    // The resume rule test leaves a lambda here that refers to its own local table, which is gone
    // by now.
    handler.popupActivity = nullptr;
    CommonEnv::TearDown();
  }
  platform::Driver driver;  // a fresh engine run for each test
  SystemEventHandler& handler = systemEventHandler();
};

TEST_F(Lifecycle, ResumeRuleReturnsToTheMenuOnlyAfterTheLimitFromAnIdleGuessScreen) {
  // The limit itself still keeps the screen: 3600 s stays and 3601 s leaves, or 30 and 31 in debug
  // mode. The popup rows use 7200 s, far past the limit, so only their popup numbers can hold the
  // guess screen.
  struct Case {
    const char* what;
    bool debug;
    const char* scene;
    PopupActivity popups;
    std::int64_t away;
    const char* expected;
  } cases[] = {
      {"exactly the limit", false, "scn_guess", {}, 3600, "scn_guess"},
      {"one second more", false, "scn_guess", {}, 3601, "scn_mainmenu"},
      {"debug mode, 31 s", true, "scn_guess", {}, 31, "scn_mainmenu"},
      {"debug mode, 30 s", true, "scn_guess", {}, 30, "scn_guess"},
      {"a popup open", false, "scn_guess", {0, 1}, 7200, "scn_guess"},
      {"a popup being hidden", false, "scn_guess", {2, 1}, 7200, "scn_guess"},
      {"a popup being shown", false, "scn_guess", {1, 0}, 7200, "scn_guess"},
      {"another screen", false, "scn_info", {}, 7200, "scn_info"},
  };
  for (const auto& c : cases) {
    configure({{"debug", c.debug}});
    scenes().goTo("scn_mainmenu");
    scenes().goTo(c.scene);
    handler.popupActivity = [&] { return c.popups; };
    ASSERT_TRUE(driver.background(c.away).ok());
    EXPECT_EQ(scenes().currentName(), c.expected) << c.what;
  }
}

// Both absences last 60 s, under 3600 but over 30, so only the debug switch can explain the
// different screens.
TEST_F(Lifecycle, DebugModeSwitchedOnAtRunTimeAppliesAtTheNextResume) {
  configure({{"debug", false}});
  scenes().goTo("scn_guess");
  ASSERT_TRUE(driver.background(60).ok());
  EXPECT_EQ(scenes().currentName(), "scn_guess");
  configure({{"debug", true}});
  ASSERT_TRUE(driver.background(60).ok());
  EXPECT_EQ(scenes().currentName(), "scn_mainmenu");
}

TEST_F(Lifecycle, ReadsThePopupManagersOwnFields) {
  scenes().goTo("scn_guess");
  // With no popupActivity set, the handler has to consult the real manager; the count is written
  // directly, without opening a popup.
  mgr_popup().popupCount = 1;
  ASSERT_TRUE(driver.background(7200).ok());
  EXPECT_EQ(scenes().currentName(), "scn_guess");
  mgr_popup().popupCount = 0;
  ASSERT_TRUE(driver.background(7200).ok());
  EXPECT_EQ(scenes().currentName(), "scn_mainmenu");
}

TEST_F(Lifecycle, SuspendStoresTheWallClockSeconds) {
  const auto before = platform::loop().clock().wallSeconds();
  platform::loop().emitSystem(platform::SystemEvent::Suspend);
  EXPECT_EQ(handler.suspendTime, before);
}

TEST_F(Lifecycle, AnErrorInTheHandlerIsLoggedAndTheEventDropped) {
  scenes().goTo("scn_guess");
  handler.popupActivity = []() -> PopupActivity { throw std::runtime_error("popup state lost"); };
  ASSERT_TRUE(driver.background(7200).ok());
  EXPECT_EQ(scenes().currentName(), "scn_guess");
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("Error in safe_call :onSystem\t")) << lines[0];
  handler.popupActivity = nullptr;
  ASSERT_TRUE(driver.background(7200).ok());  // the game keeps running
  EXPECT_EQ(scenes().currentName(), "scn_mainmenu");
}

// Progress that a failed save kept in memory lands when the game is suspended or closed, once the
// documents folder takes it again; without a failed save neither writes anything.
TEST_F(Lifecycle, ASuspendOrTheEndSavesWhatAFailedSaveKeptInMemory) {
  namespace fs = std::filesystem;
  writeRes("dat/defsettings.jsn", "{}");
  const fs::path moved = docs.string() + ".moved";
  const platform::SystemEvent events[] = {platform::SystemEvent::Suspend,
                                          platform::SystemEvent::Exit};
  for (const auto event : events) {
    SCOPED_TRACE(std::string(platform::systemEventName(event)));
    fs::remove_all(docs);
    fs::create_directories(docs);
    // Assigning a new manager over the shared one drops the round 3 that the previous event's pass
    // left in memory.
    auto& settings = mgr_settings() = MgrSettings();
    settings.load();
    platform::loop().emitSystem(event);
    EXPECT_FALSE(fs::exists(docs / "settings.jsn"));  // nothing failed: nothing to write
    ASSERT_TRUE(settings.set("round", 2));
    fs::rename(docs, moved);
    platform::Files::writePath(docs, "a file where the folder belongs");
    EXPECT_FALSE(settings.set("round", 3));
    platform::loop().emitSystem(event);  // still broken: the value stays in memory
    EXPECT_EQ(settings.get("round"), 3);
    fs::remove(docs);
    fs::rename(moved, docs);
    platform::loop().emitSystem(event);
    // The folder came back holding round 2, so a 3 in the file can only come from this last event.
    EXPECT_EQ(platform::Files::readPath(docs / "settings.jsn"), R"({"round":3})");
  }
}

}  // namespace
