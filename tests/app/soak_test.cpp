// The soak: the whole sample catalogue played by script in one process, headless, from round 1
// to the main menu's all-done panel, then restarted from the main menu and played again. What a
// round builds (pictures, keys, texts, popups, timers) must go with it: the same round shows with
// the same texture memory in every pass, and the process's memory after the last pass stays
// within 10% of what it was after the first. LeakSanitizer (the sanitizer build) checks the rest.
//
// WORDPIC_SOAK_PASSES=3 sets the number of passes (./test plays one).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_script_commands.h"
#include "common/mgr_settings.h"
#include "game/model/mgr_game.h"
#include "game/screens/screen_env.h"
#include "platform/device.h"
#include "platform/native/alert.h"
#include "platform/render/screen.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"

namespace {

int passCount() {
  const char* text = std::getenv("WORDPIC_SOAK_PASSES");
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : 1;
}

// The resident memory of this process, in bytes.
long long residentBytes() {
  long long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

class Soak : public ScreenEnv {
 protected:
  // Plays every round from the one on screen to the all-done panel; gives the texture memory of
  // each round once it stands on the screen.
  std::vector<long long> playPass() {
    std::vector<long long> textures;
    const auto rounds = mgr_game().getTotalRound();
    for (int round = 1; round <= rounds; ++round) {
      wait(300);
      clearOverlays();
      EXPECT_EQ(platform::scenes().currentName(), "scn_guess") << "round " << round;
      EXPECT_EQ(mgr_settings().getInt("round"), round);
      // Headless runs draw only when asked: draw what a player sees at each step.
      platform::screen().drawFrame();
      textures.push_back(platform::device().textureMemory());
      const auto solved = app::solve(driver);
      if (!solved.ok()) {
        ADD_FAILURE() << "round " << round << ": " << solved.error;
        return textures;
      }
      wait(1500);
      platform::screen().drawFrame();
      tap("btn_continue");  // the round-complete popup
      // The level-up popup follows the last round of a level once the other has gone.
      for (int waited = 0; waited < 3000; waited += 500) {
        wait(500);
        if (!popupOpen("pop_levelup")) continue;
        wait(3500);
        platform::screen().drawFrame();
        tap("btn_continue");
        break;
      }
      wait(2500);
    }
    return textures;
  }

  // What stands between rounds and the player: the rate reminder ("remind me later") and the
  // interstitial pages of the ad stand-in.
  void clearOverlays() {
    for (int tries = 0; tries < 5; ++tries) {
      if (platform::alerts().open()) {
        driver.answerAlert(1);
      } else if (platform::Driver::findVisible("ad_close")) {
        tap("ad_close");
      } else {
        return;
      }
      wait(300);
    }
  }

  bool popupOpen(const std::string& name) const {
    const Json dumped = state();
    for (const auto& popup : dumped["popups"]) {
      if (popup == name) return true;
    }
    return false;
  }

  void restartFromTheMenu() {
    tap("btn_restart");
    ASSERT_TRUE(platform::alerts().open());
    driver.answerAlert(1);
    wait(2500);
  }
};

TEST_F(Soak, TheWholeCataloguePlaysAgainAndAgainWithoutGrowing) {
  ASSERT_TRUE(startGame());
  tap("btn_start");
  wait(2500);
  const int passes = passCount();
  std::vector<std::vector<long long>> textures;
  std::vector<long long> resident;
  for (int pass = 1; pass <= passes; ++pass) {
    if (pass > 1) restartFromTheMenu();
    textures.push_back(playPass());
    ASSERT_FALSE(HasFailure()) << "pass " << pass;
    // The end: the main menu with its all-done panel.
    ASSERT_EQ(platform::scenes().currentName(), "scn_mainmenu") << "pass " << pass;
    EXPECT_TRUE(visible("bg_alldone")) << "pass " << pass;
    EXPECT_FALSE(visible("btn_start")) << "pass " << pass;
    platform::screen().drawFrame();
    resident.push_back(residentBytes());
    std::printf(
        "pass %d: resident %.1f MB; texture memory %.2f MB on the all-done menu, %.2f to "
        "%.2f MB at the rounds\n",
        pass, static_cast<double>(resident.back()) / 1e6,
        static_cast<double>(platform::device().textureMemory()) / 1e6,
        static_cast<double>(*std::min_element(textures.back().begin(), textures.back().end())) /
            1e6,
        static_cast<double>(*std::max_element(textures.back().begin(), textures.back().end())) /
            1e6);
  }
  // Each round's textures come back to their level: within a pass no round holds more than the
  // first level's rounds did, give or take a tenth (pictures and letters differ a little), and a
  // later pass holds what the first held, round for round, within as much.
  long long firstLevelMost = 0;
  for (int round = 1; mgr_game().getLevelandRound(round).first == 1; ++round) {
    firstLevelMost = std::max(firstLevelMost, textures[0][round - 1]);
  }
  ASSERT_GT(firstLevelMost, 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t round = 0; round < textures[pass].size(); ++round) {
      EXPECT_LE(textures[pass][round], firstLevelMost * 11 / 10)
          << "pass " << pass + 1 << ", round " << round + 1;
      EXPECT_NEAR(static_cast<double>(textures[pass][round]),
                  static_cast<double>(textures[0][round]), textures[0][round] * 0.1)
          << "pass " << pass + 1 << ", round " << round + 1;
    }
  }
  if (passes > 1) {
    EXPECT_LE(resident.back(), resident.front() * 11 / 10)
        << "after the first pass " << resident.front() << " bytes, after the last "
        << resident.back();
  }
  RecordProperty("passes", passes);
  RecordProperty("resident_after_first", std::to_string(resident.front()));
  RecordProperty("resident_after_last", std::to_string(resident.back()));
}

}  // namespace
