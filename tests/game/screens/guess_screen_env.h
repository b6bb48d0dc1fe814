// The guess screen fixture: the real start-up on a catalogue of the test's own, stand-ins for
// the round-complete and level-up popups (the round-complete one advances `round` as the real
// one does) and helpers that read the pad, the grid and what the services were asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_tui.h"
#include "game/screens/scn_guess.h"
#include "game/screens/screen_env.h"
#include "platform/backend/engine.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"

namespace guess_test {

// Stand-ins for the round-complete and level-up popups: the round-complete one advances `round`
// while it is built, as the real one does; the test closes them.
class StubComplete : public DlgScene {
 public:
  void create(const PopupParams&) override {
    mgr_settings().set("round", mgr_settings().getInt("round").value_or(1) + 1);
  }
};
class StubPopup : public DlgScene {};

// The main menu, for the flows that go back to it.
class StubMenu : public platform::Scene {};

class GuessScreen : public ScreenEnv {
 protected:
  // Plays a catalogue of our own: each level a list of answers; the play order of level 1 is
  // the catalogue order.
  void useLevels(const std::vector<std::vector<std::string>>& levels, const char* type = "Animal") {
    Json catalogue = Json::object();
    for (std::size_t l = 0; l < levels.size(); ++l) {
      Json entries = Json::array();
      for (const auto& answer : levels[l]) {
        entries.push_back({{"answer", answer}, {"ftype", ".jpg"}, {"type", type}});
      }
      catalogue[std::to_string(l + 1)] = entries;
    }
    writeRes("dat/levels.jsn", platform::dumpJson(catalogue));
    Json order = Json::object();
    for (std::size_t i = 1; i <= levels.front().size(); ++i) order[std::to_string(i)] = i;
    presetSettings({{"levelSeq", order}, {"levelSeqLevel", 1}});
  }

  void start() {
    ASSERT_TRUE(startGame());
    logErrorsToFile();
    mgr_popup().registerPopup("pop_complete", [] { return std::make_shared<StubComplete>(); });
    mgr_popup().registerPopup("pop_levelup", [] { return std::make_shared<StubPopup>(); });
    if (!platform::scenes().defined("scn_mainmenu")) {
      platform::scenes().define("scn_mainmenu", [] { return std::make_unique<StubMenu>(); });
    }
  }
  void TearDown() override {
    // Popups are the process's, not the run's: none may stay open into the next test.
    mgr_popup().reset();
    // Layouts are cached for the process: a test's own layout must not outlive it.
    mgr_tui().tuistoredResource.clear();
    ScreenEnv::TearDown();
  }
  // A fresh run inside one test, for tables of cases that each need their own start.
  void restart() {
    TearDown();
    platform::resetProcessState();
    SetUp();
  }
  // Opens the guess screen and waits until the keys have popped.
  void open() {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
    wait(3000);
  }
  static ScnGuess* screen() { return platform::scenes().find<ScnGuess>("scn_guess"); }

  // The keys on the pad, by number, with their letters.
  std::map<int, std::string> padKeys() const {
    std::map<int, std::string> keys;
    for (int k = 1; k <= 14; ++k) {
      if (visible("btn_key" + std::to_string(k))) keys[k] = *text("lbl_key" + std::to_string(k));
    }
    return keys;
  }
  // Taps, through the pad, keys that spell the letters (one UTF-8 byte each here).
  void typeLetters(const std::string& letters) {
    for (char letter : letters) {
      bool found = false;
      for (const auto& [k, shown] : padKeys()) {
        if (shown == std::string(1, letter)) {
          tap("btn_key" + std::to_string(k));
          found = true;
          break;
        }
      }
      ASSERT_TRUE(found) << "no key " << letter;
    }
  }
  // Any key on the pad whose letter is not the given one.
  int keyOtherThan(const std::string& letter) const {
    for (const auto& [k, shown] : padKeys()) {
      if (shown != letter) return k;
    }
    return 0;
  }
  std::string cellText(int c) const { return *text("lbl_grid" + std::to_string(c)); }
  std::string cellColor(int c) const {
    return element("lbl_grid" + std::to_string(c))["color"].get<std::string>();
  }
  std::vector<std::string> services(const char* kind, const char* field) const {
    std::vector<std::string> names;
    const Json dumped = state();
    for (const auto& entry : dumped[kind]) names.push_back(entry.value(field, ""));
    return names;
  }
  // The effects played, by name ("audio/s_key.mp3" is "key").
  std::vector<std::string> sounds() const {
    std::vector<std::string> names;
    for (auto name : services("sounds", "name")) {
      if (name.starts_with("audio/s_")) name = name.substr(8, name.size() - 12);
      names.push_back(name);
    }
    return names;
  }
  std::vector<std::string> eventNames() const { return services("events", "name"); }
  std::size_t vibrations() const { return state()["vibrations"].size(); }
  void closePopup(const char* name) {
    auto popup = mgr_popup().find(name);
    ASSERT_TRUE(popup) << name;
    mgr_popup().hide(*popup);
    wait(100);
  }
  static int count(const std::vector<std::string>& list, const std::string& value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
  }
};

}  // namespace guess_test

using guess_test::GuessScreen;
