// Playing from the physical keyboard on the sample game with its real screens and popups: every
// key stands for a press the player could make and goes through the same handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_tui.h"
#include "game/screens/screen_env.h"
#include "platform/native/alert.h"
#include "platform/scene.h"

namespace {

class KeyboardPlay : public ScreenEnv {
 protected:
  // A catalogue of our own: each level a list of answers, played in catalogue order.
  void useLevels(const std::vector<std::vector<std::string>>& levels) {
    Json catalogue = Json::object();
    for (std::size_t l = 0; l < levels.size(); ++l) {
      Json entries = Json::array();
      for (const auto& answer : levels[l]) {
        entries.push_back({{"answer", answer}, {"ftype", ".jpg"}, {"type", "Animal"}});
      }
      catalogue[std::to_string(l + 1)] = entries;
    }
    writeRes("dat/levels.jsn", platform::dumpJson(catalogue));
    Json order = Json::object();
    for (std::size_t i = 1; i <= levels.front().size(); ++i) order[std::to_string(i)] = i;
    presetSettings({{"levelSeq", order}, {"levelSeqLevel", 1}});
  }
  void TearDown() override {
    mgr_popup().reset();
    mgr_tui().tuistoredResource.clear();
    ScreenEnv::TearDown();
  }
  void key(const std::string& name) {
    const auto pressed = driver.key(name);
    ASSERT_TRUE(pressed.ok()) << name << ": " << pressed.error;
  }
  // Types each letter as a player would, in lower case.
  void typeWord(const std::string& word) {
    for (char letter : word) {
      ASSERT_NO_FATAL_FAILURE(key(std::string(1, static_cast<char>(std::tolower(letter)))));
    }
  }
  // From the main menu to the guess screen with its keys popped, by the keyboard.
  void playFromTheMenu() {
    ASSERT_TRUE(startGame());
    ASSERT_EQ(platform::scenes().currentName(), "scn_mainmenu");
    ASSERT_NO_FATAL_FAILURE(key("Return"));
    wait(3000);
    ASSERT_EQ(platform::scenes().currentName(), "scn_guess");
  }
  std::string cell(int c) const { return *text("lbl_grid" + std::to_string(c)); }
  std::string grid(int cells) const {
    std::string shown;
    for (int c = 1; c <= cells; ++c) shown += cell(c);
    return shown;
  }
  int soundCount(const std::string& name) const {
    const Json dumped = state();
    return static_cast<int>(std::count_if(
        dumped["sounds"].begin(), dumped["sounds"].end(),
        [&](const Json& s) { return s.value("name", "") == "audio/s_" + name + ".mp3"; }));
  }
  std::vector<std::string> popups() const {
    return state()["popups"].get<std::vector<std::string>>();
  }
};

TEST_F(KeyboardPlay, ARoundAndALevelAreSolvedFromTheKeyboardAlone) {
  useLevels({{"BEAR"}, {"FOX"}});
  ASSERT_NO_FATAL_FAILURE(playFromTheMenu());
  typeWord("BEAR");
  EXPECT_EQ(soundCount("key"), 4);  // the same sound as a tapped key
  wait(500);
  ASSERT_EQ(popups(), std::vector<std::string>{"pop_complete"});
  EXPECT_EQ(mgr_settings().getInt("round"), 2);  // the popup's own settings write
  key("Return");
  wait(1000);
  ASSERT_EQ(popups(), std::vector<std::string>{"pop_levelup"});
  key("Space");  // the space bar presses the default button too
  wait(1500);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(grid(3), "   ");
  typeWord("FOX");
  wait(500);
  EXPECT_EQ(popups(), std::vector<std::string>{"pop_complete"});
}

TEST_F(KeyboardPlay, ALetterPressesTheLowestVisibleKeyShowingItInEitherCase) {
  useLevels({{"BEAR"}});
  ASSERT_NO_FATAL_FAILURE(playFromTheMenu());
  std::vector<int> withE;
  for (int k = 1; k <= 14; ++k) {
    if (text("lbl_key" + std::to_string(k)) == "E") withE.push_back(k);
  }
  ASSERT_FALSE(withE.empty());
  key("E");
  EXPECT_EQ(cell(1), "E");
  EXPECT_FALSE(visible("btn_key" + std::to_string(withE.front())));
  // A letter no key shows does nothing at all, not even a sound.
  std::string absent;
  for (char c = 'A'; c <= 'Z' && absent.empty(); ++c) {
    bool shown = false;
    for (int k = 1; k <= 14; ++k)
      shown = shown || text("lbl_key" + std::to_string(k)) == std::string(1, c);
    if (!shown) absent = std::string(1, c);
  }
  ASSERT_FALSE(absent.empty());
  const int sounds = soundCount("key");
  key(absent);
  EXPECT_EQ(soundCount("key"), sounds);
  EXPECT_EQ(cell(2), " ");
}

TEST_F(KeyboardPlay, BackspaceClearsTheLastTypedCellAndLeavesARevealedOne) {
  useLevels({{"BEAR"}});
  presetSettings(
      {{"roundData",
        {{"round", 1}, {"answer", "BEAR"}, {"keys_remove", Json::array()}, {"grid_reveal", {4}}}}});
  ASSERT_NO_FATAL_FAILURE(playFromTheMenu());
  ASSERT_EQ(cell(4), "R");
  typeWord("BE");
  key("Backspace");
  EXPECT_EQ(grid(4), "B  R");
  EXPECT_EQ(soundCount("grid"), 1);  // as pressing the cell
  key("Backspace");
  key("Backspace");  // only the revealed letter is left: nothing happens
  EXPECT_EQ(grid(4), "   R");
  EXPECT_EQ(soundCount("grid"), 2);
  EXPECT_EQ(mgr_settings().get("roundData")["grid_reveal"], Json::array({4}));
}

TEST_F(KeyboardPlay, EscapeGoesBackFromEachScreenPopupAndAlert) {
  useLevels({{"BEAR"}});
  ASSERT_TRUE(startGame());
  // The restart question: Escape, Enter and Space all answer its safe button, Cancel; only a
  // press of Restart itself restarts.
  for (const char* name : {"Escape", "Return", "Space"}) {
    SCOPED_TRACE(name);
    tap("btn_restart");
    ASSERT_TRUE(platform::alerts().open());
    key(name);  // the alert takes the key, not the play button behind it
    wait(1000);
    EXPECT_FALSE(platform::alerts().open());
    EXPECT_EQ(platform::scenes().currentName(), "scn_mainmenu");
  }
  tap("btn_restart");
  ASSERT_TRUE(driver.answerAlert(1).ok());
  wait(3000);
  ASSERT_EQ(platform::scenes().currentName(), "scn_guess");
  // The share chooser closes as its cancel button would.
  tap("btn_share");
  wait(1000);
  ASSERT_EQ(popups(), std::vector<std::string>{"pop_share"});
  key("Escape");
  wait(1000);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(platform::scenes().currentName(), "scn_guess");
  // The guess screen goes back to the main menu, which has nowhere to go back to.
  key("Escape");
  wait(1000);
  ASSERT_EQ(platform::scenes().currentName(), "scn_mainmenu");
  key("Escape");
  wait(1000);
  EXPECT_EQ(platform::scenes().currentName(), "scn_mainmenu");
}

TEST_F(KeyboardPlay, KeysDuringATransitionOrAPopupsExitDoNothing) {
  useLevels({{"BEAR", "FOX"}});
  ASSERT_TRUE(startGame());
  key("Return");
  key("Escape");  // the fade to the guess screen is under way
  key("Return");
  wait(3000);
  EXPECT_EQ(platform::scenes().currentName(), "scn_guess");
  typeWord("BEAR");
  wait(500);
  key("Return");
  key("Return");  // the popup is on its way out; nothing reaches the screen below either
  key("b");
  wait(1500);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(mgr_settings().getInt("round"), 2);
  EXPECT_EQ(grid(3), "   ");  // the next round, untouched
}

TEST_F(KeyboardPlay, AWrongFullGridShakesWithTheSoundOff) {
  useLevels({{"FOX"}});
  presetSettings({{"Settings.Sound", 0}});
  ASSERT_NO_FATAL_FAILURE(playFromTheMenu());
  const double home = element("btn_grid1")["x"].get<double>();
  std::string wrong;
  for (int k = 1; k <= 14 && wrong.size() < 3; ++k) {
    const auto letter = *text("lbl_key" + std::to_string(k));
    if (std::string("FOX").find(letter) == std::string::npos) wrong += letter;
  }
  typeWord(wrong);
  wait(70);
  EXPECT_NE(element("btn_grid1")["x"].get<double>(), home);
  wait(1000);
  EXPECT_EQ(element("btn_grid1")["x"].get<double>(), home);
  EXPECT_EQ(state()["vibrations"].size(), 0u);  // the switch silences the vibration only
}

TEST_F(KeyboardPlay, UnknownKeyNamesFailTheStep) {
  ASSERT_TRUE(startGame());
  EXPECT_FALSE(driver.key("NoSuchKey").ok());
  EXPECT_TRUE(driver.key("F11").ok());  // headless: there is no window to make fullscreen
}

}  // namespace
