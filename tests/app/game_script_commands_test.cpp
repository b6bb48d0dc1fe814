// The game's script commands: `setting` stores as the game would, and `solve` spells the current
// answer through the buttons of a small stand-in guess screen that fills the first gap, as the
// real one does, and hides a key while its letter is in the grid.
#include "app/game_script_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/mgr_settings.h"
#include "game/game_env.h"
#include "game/model/mgr_game.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/files.h"
#include "platform/input/touch_event.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"

namespace {

// What the stand-in screen shows: the pad's letters (key 1 first) and the cells' letters ("" for
// a gap), with the key each filled cell came from.
struct Board {
  std::vector<std::string> keys;
  std::vector<std::string> cells;
  std::vector<std::optional<int>> from;
  std::vector<bool> keyShown;
  int presses = 0;
};

class StandInGuess : public platform::Scene {
 public:
  explicit StandInGuess(Board& board) : board_(board) {}

  void create(const Json&) override {
    for (std::size_t c = 0; c < board_.cells.size(); ++c) {
      add("btn_grid", c, 60.0 * (c + 1), 300, [this, c] { sendBack(c); });
      cellLabels_.push_back(label("lbl_grid", c, 60.0 * (c + 1), 400));
    }
    for (std::size_t k = 0; k < board_.keys.size(); ++k) {
      keyButtons_.push_back(add("btn_key", k, 40.0 * (k + 1), 900, [this, k] { press(k); }));
      keyLabels_.push_back(label("lbl_key", k, 40.0 * (k + 1), 1000));
    }
    redraw();
  }

 private:
  std::shared_ptr<platform::Rect> add(const char* prefix, std::size_t i, double x, double y,
                                      std::function<void()> onRelease) {
    auto tile = view()->add<platform::Rect>(30, 30);
    tile->id = prefix + std::to_string(i + 1);
    tile->x = x;
    tile->y = y;
    tile->onTouch = [onRelease](const platform::TouchEvent& e) {
      if (e.phase == platform::TouchPhase::Ended) onRelease();
      return true;
    };
    return tile;
  }
  std::shared_ptr<platform::Text> label(const char* prefix, std::size_t i, double x, double y) {
    auto text = view()->add<platform::Text>(" ", "native.systemFont", 20);
    text->id = prefix + std::to_string(i + 1);
    text->x = x;
    text->y = y;
    return text;
  }
  void press(std::size_t k) {
    ++board_.presses;
    for (std::size_t c = 0; c < board_.cells.size(); ++c) {
      if (!board_.cells[c].empty()) continue;
      board_.cells[c] = board_.keys[k];
      board_.from[c] = static_cast<int>(k);
      board_.keyShown[k] = false;
      break;
    }
    redraw();
  }
  void sendBack(std::size_t c) {
    ++board_.presses;
    if (!board_.from[c]) return;  // a revealed letter stays
    board_.keyShown[static_cast<std::size_t>(*board_.from[c])] = true;
    board_.cells[c].clear();
    board_.from[c].reset();
    redraw();
  }
  void redraw() {
    for (std::size_t c = 0; c < cellLabels_.size(); ++c) {
      cellLabels_[c]->text = board_.cells[c].empty() ? " " : board_.cells[c];
    }
    for (std::size_t k = 0; k < keyButtons_.size(); ++k) {
      keyButtons_[k]->visible = board_.keyShown[k];
      keyLabels_[k]->visible = board_.keyShown[k];
      keyLabels_[k]->text = board_.keys[k];
    }
  }

  Board& board_;
  std::vector<std::shared_ptr<platform::Text>> cellLabels_;
  std::vector<std::shared_ptr<platform::Rect>> keyButtons_;
  std::vector<std::shared_ptr<platform::Text>> keyLabels_;
};

class GameScriptCommands : public GameEnv {
 protected:
  void SetUp() override {
    GameEnv::SetUp();
    // The shipped fonts behind the test's files, so that the labels have a size.
    platform::files().setResourceFolders({res, std::filesystem::path(WORDPIC_SOURCE_DIR) / "res"});
    ASSERT_TRUE(start());
    app::addGameScriptCommands(commands);
    const Json* round = mgr_game().getCurRoundObj();
    ASSERT_TRUE(round);
    answer = (*round)["answernospace"].get<std::string>();
  }

  // Opens the stand-in screen with that pad and grid: each cell "" or a letter, with the key it
  // came from (none for a revealed letter); a key whose letter is in the grid is hidden, and so
  // are the keys listed in `removed`.
  void openGuess(const std::vector<std::string>& keys, const std::vector<std::string>& cells,
                 const std::vector<std::optional<int>>& from = {},
                 const std::vector<std::size_t>& removed = {}) {
    board.keys = keys;
    board.cells = cells;
    board.from = from.empty() ? std::vector<std::optional<int>>(cells.size()) : from;
    board.keyShown.assign(keys.size(), true);
    for (const auto& key : board.from) {
      if (key) board.keyShown[static_cast<std::size_t>(*key)] = false;
    }
    for (std::size_t k : removed) board.keyShown[k] = false;
    platform::scenes().define("scn_guess",
                              [this] { return std::make_unique<StandInGuess>(board); });
    ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
  }

  // Runs a script; gives its exit code and keeps what it printed.
  int run(const std::string& script) {
    errors.str("");
    return platform::runScript(driver, script, "qa.script", errors, commands);
  }

  static std::vector<std::string> letters(const std::string& word) {
    std::vector<std::string> out;
    for (char c : word) out.emplace_back(1, c);
    return out;
  }

  platform::Driver driver;
  platform::ScriptCommands commands;
  std::ostringstream errors;
  std::string answer;  // three letters, "L1A" or one of its level mates
  Board board;
};

TEST_F(GameScriptCommands, SettingStoresJsonValuesAtOnceAndNullRemovesThem) {
  ASSERT_EQ(run("setting round 2\nsetting sound false\nsetting name \"Ann # 1\"\n"
                "setting list [1, {\"a\": 2}]\n"),
            0)
      << errors.str();
  EXPECT_EQ(mgr_settings().get("round"), 2);
  const Json saved = savedSettings();
  EXPECT_EQ(saved.value("round", Json()), 2);
  EXPECT_EQ(saved.value("sound", Json()), false);
  EXPECT_EQ(saved.value("name", Json()), "Ann # 1");  // a # inside a text is no comment
  EXPECT_EQ(saved.value("list", Json()), Json::parse(R"([1, {"a": 2}])"));

  ASSERT_EQ(run("setting round null\n"), 0) << errors.str();
  EXPECT_FALSE(savedSettings().contains("round"));
  EXPECT_EQ(mgr_settings().get("round"), 1);  // the default shows again
}

TEST_F(GameScriptCommands, SettingRefusesAMissingKeyOrAValueThatIsNotJson) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"setting\n", "qa.script:1: setting: usage: setting KEY JSON"},
      {"setting round\n", "qa.script:1: setting: usage: setting KEY JSON"},
      {"setting round {3\n", "qa.script:1: setting: the value for \"round\" is not JSON: {3"},
      {"setting round three\n", "is not JSON: three"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.line), 1) << c.line;
    EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
  }
  EXPECT_EQ(mgr_settings().get("round"), 1);  // nothing was stored
}

TEST_F(GameScriptCommands, SolveSpellsTheAnswerWithTheVisibleKeys) {
  // The answer's letters are spread over the pad among decoys, the last one twice.
  std::vector<std::string> keys = letters("XQ");
  for (const auto& letter : letters(answer)) keys.insert(keys.begin() + 1, letter);
  keys.push_back(letters(answer).back());
  openGuess(keys, {"", "", ""});
  ASSERT_EQ(run("solve\n"), 0) << errors.str();
  EXPECT_EQ(board.cells, letters(answer));
  EXPECT_EQ(board.presses, 3);  // one key a cell, nothing else
}

TEST_F(GameScriptCommands, SolveClearsWrongLettersFirstAndKeepsRightOnes) {
  // Cell 1 right, cell 2 wrong (from the decoy key 4), cell 3 a gap.
  const auto a = letters(answer);
  openGuess({a[0], a[2], a[1], "Z"}, {a[0], "Z", ""}, {0, 3, std::nullopt});
  ASSERT_EQ(run("solve\n"), 0) << errors.str();
  EXPECT_EQ(board.cells, a);
  EXPECT_TRUE(board.keyShown[3]);  // the wrong letter went back to the pad
  EXPECT_EQ(board.presses, 3);     // clear cell 2, then fill cells 2 and 3
}

TEST_F(GameScriptCommands, SolveFailsWithoutTappingWhenThePadCannotSpellTheAnswer) {
  const auto a = letters(answer);
  // The first letter is on no key.
  openGuess({"Z", a[1], a[2], "Y"}, {"", "", ""});
  EXPECT_EQ(run("wait 10\nsolve\n"), 1);
  EXPECT_NE(errors.str().find("qa.script:2: solve: the keys cannot spell \"" + answer +
                              "\": no visible key has \"" + a[0] + "\""),
            std::string::npos)
      << errors.str();
  EXPECT_EQ(board.presses, 0);
  EXPECT_EQ(board.cells, (std::vector<std::string>{"", "", ""}));
}

TEST_F(GameScriptCommands, SolveCountsOnlyVisibleKeys) {
  const auto a = letters(answer);
  // Key 1 holds the last letter but stands hidden: it is in use by cell 1, which is wrong.
  // Clearing cell 1 brings it back, so the pad can spell the answer.
  openGuess({a[2], a[0], a[1]}, {a[2], "", ""}, {0, std::nullopt, std::nullopt});
  ASSERT_EQ(run("solve\n"), 0) << errors.str();
  EXPECT_EQ(board.cells, a);

  // A hidden key whose letter no cell holds does not count.
  platform::scenes().reset();  // a fresh visit builds the screen anew
  openGuess({a[0], a[1], a[2]}, {"", "", ""}, {}, {2});
  EXPECT_EQ(run("solve\n"), 1);
  EXPECT_NE(errors.str().find("no visible key has \"" + a[2] + "\""), std::string::npos)
      << errors.str();
}

TEST_F(GameScriptCommands, SolveNeedsTheGuessScreen) {
  platform::scenes().define("scn_mainmenu", [] { return std::make_unique<platform::Scene>(); });
  ASSERT_TRUE(platform::scenes().goTo("scn_mainmenu"));
  EXPECT_EQ(run("solve\n"), 1);
  EXPECT_NE(errors.str().find("qa.script:1: solve: there is no guess screen to solve (the current "
                              "scene is \"scn_mainmenu\")"),
            std::string::npos)
      << errors.str();
  EXPECT_EQ(run("solve now\n"), 1);
  EXPECT_NE(errors.str().find("usage: solve"), std::string::npos) << errors.str();
}

TEST_F(GameScriptCommands, SolveWrongFillsTheGapsWithLettersThatDoNotBelongThere) {
  const auto a = letters(answer);
  // Cell 1 already holds its right letter; the gaps take decoys where the pad has them.
  openGuess({a[0], a[1], a[2], "Z", "Y"}, {a[0], "", ""}, {0, std::nullopt, std::nullopt});
  ASSERT_EQ(run("solve wrong\n"), 0) << errors.str();
  EXPECT_EQ(board.cells[0], a[0]);
  EXPECT_NE(board.cells[1], a[1]);
  EXPECT_NE(board.cells[2], a[2]);
  EXPECT_EQ(board.presses, 2);

  // A pad that holds only the answer's letters in the one order that spells it cannot go wrong.
  platform::scenes().reset();
  openGuess({a[0], a[1], a[2]}, {a[0], a[1], ""}, {0, 1, std::nullopt});
  EXPECT_EQ(run("solve wrong\n"), 1);
  EXPECT_NE(errors.str().find("the keys left spell only the answer"), std::string::npos)
      << errors.str();
}

}  // namespace
