// A fixture for the game's screens and popups: a fresh headless engine run, the shipped sample
// game (res/) behind a per-test resource folder that a test may write over, a fresh documents
// folder, and the real start-up sequence, which opens the main menu. Tests then play through the
// driver by element id, as a player or a QA script would.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/common_env.h"
#include "platform/json.h"
#include "platform/testing/driver.h"

class ScreenEnv : public CommonEnv {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores settings values in the documents folder before the game starts ({"round": 7}).
  void presetSettings(const Json& values) const;
  // Plays the Arabic build: its variant folder in front of the shipped game (before startGame).
  void useArabicBuild() const { useVariant("arabic"); }
  // Plays the build of variants/NAME in front of the shipped game (before startGame); the
  // per-test folder still comes first, so a test can write over the variant's files.
  void useVariant(std::string_view name) const;
  // Writes a language file of the shipped game with some texts changed or added.
  void overrideStrings(std::string_view file, const Json& texts) const;
  // Plays with the platform's stand-in ads, as QA does (no ad provider serves a desktop
  // otherwise); before startGame, or later to see the networks start when a provider comes.
  static void useStandInAds();
  // Runs the start-up sequence; false (with the problem in the failure) when it could not start.
  [[nodiscard]] bool startGame();

  // The state dump of the run (scene, popups, elements, settings, services).
  Json state() const { return driver.state(); }
  // The dumped element of the current scene or an open popup with that id, top-most first; null
  // when there is none.
  Json element(std::string_view id) const;
  // Whether that element exists and is visible with all its ancestors.
  bool visible(std::string_view id) const;
  // The text of a label element, or nothing.
  std::optional<std::string> text(std::string_view id) const;
  // Taps the element and fails the test when it cannot be tapped.
  void tap(std::string_view id);
  // Advances the clock.
  void wait(std::int64_t ms) { driver.wait(ms); }

  platform::Driver driver;

 private:
  std::filesystem::path savedCaches_;
  std::filesystem::path savedTemporary_;
};
