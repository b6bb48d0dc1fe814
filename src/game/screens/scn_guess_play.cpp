// The guess screen's play loop: letters from the key pad into the grid and back, the judgement
// of a full grid, and what follows a solved round up to the next round or the end of the game.
#include "common/cfg.h"
#include "common/mgr_analytics.h"
#include "common/mgr_audio.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "game/screens/scn_guess.h"
#include "platform/native/vibration.h"

namespace {

constexpr double kCompleteBgAlpha = 0.8;
constexpr double kLevelUpBgAlpha = 0.9;

void showModal(std::string_view popup, double bgalpha) {
  PopupShowOptions options;
  options.isModal = true;
  options.bgalpha = bgalpha;
  mgr_popup().show(popup, options);
}

}  // namespace

void ScnGuess::pressedKey(int key) {
  mgr_audio().playSound("key");
  const auto gap = board_.firstGap();
  if (!gap) return;
  // Only a key on the pad can be pressed; one that is not there has nothing to give.
  const auto removed = keysRemoved();
  if (key < 1 || key > kGuessSlots || board_.keyUsed(key) ||
      std::find(removed.begin(), removed.end(), key) != removed.end()) {
    return;
  }
  board_.fill(*gap, key);
  updateGrids();
  updateKeys();
  updateRemove();
  updateReveal();
  storeRoundData();
  checkComplete();
}

void ScnGuess::pressedGrid(int cell) {
  mgr_audio().playSound("grid");
  board_.clear(cell);
  updateGrids();
  updateKeys();
  updateRemove();
  updateReveal();
  storeRoundData();
}

void ScnGuess::storeRoundData() {
  // Typed letters are not part of it: this keeps the removed keys and revealed cells safe.
  if (roundObj) mgr_game().saveCurRoundData(roundData);
}

void ScnGuess::checkComplete() {
  if (!board_.full()) return;
  if (board_.solved()) {
    mgr_audio().playSound("levelup");
    startCompleteAnimation();
    return;
  }
  mgr_audio().playSound("wrong");
  shakeGrid();
  // The sound switch silences the vibration too; without a stored value it vibrates.
  if (mgr_settings().getNumber("Settings.Sound").value_or(1) != 0) platform::vibrate();
}

void ScnGuess::shakeGrid() {
  std::vector<std::shared_ptr<platform::DisplayObject>> parts;
  for (int c = 1; c <= cellCount(); ++c) {
    parts.push_back(ui_.cells[c - 1].button);
    parts.push_back(ui_.cells[c - 1].label);
  }
  if (ui_.griddash && ui_.griddash->visible) parts.push_back(ui_.griddash);
  gridShake_.start(parts, life_.watch());
}

void ScnGuess::startCompleteAnimation() {
  stopButtonAnimation();
  if (!roundObj) return;
  if (cfg().text("gametype") == "zoomin") {
    // The zoom-in game has no round-complete popup: the round counts as played at once.
    mgr_settings().set("round", mgr_settings().getInt("round").value_or(1) + 1);
    if (clue_) clue_->openCompletionPanel(*roundObj);
    return;
  }
  for (const auto& cell : ui_.cells) {
    if (cell.button) cell.button->visible = false;
    if (cell.label) cell.label->setTextColor(0, 0, 0, 255);
  }
  showModal(popup_names::kComplete, kCompleteBgAlpha);
}

bool ScnGuess::showLevelUp() {
  const Json* next = mgr_game().getCurRoundObj();
  bool newLevel = next == nullptr;
  if (next) {
    const double level = platform::numberAt(*next, "level").value_or(0);
    const auto round = static_cast<long long>(platform::numberAt(*next, "round").value_or(0));
    newLevel = level > mgr_game().getLevelandRound(round - 1).first;
  }
  if (!newLevel) return false;
  showModal(popup_names::kLevelup, kLevelUpBgAlpha);
  return true;
}

void ScnGuess::afterComplete() {
  if (!roundObj) return;
  Json fields = {{"level", roundObj->value("level", Json())},
                 {"round", roundObj->value("round", Json())},
                 {"answer", roundObj->value("answernospace", Json())}};
  mgr_analytics().logEvent("Complete", fields);
  stopButtonAnimation();
  if (!showLevelUp()) reloadRound();
}

void ScnGuess::afterLevelUp() {
  if (!reloadRound()) {
    // Every round has been played: the main menu shows its all-done panel.
    platform::scenes().goTo(scene_names::kMainMenu);
    mgr_analytics().logEvent("AllDone", {{"round", mgr_settings().get("round")}});
    return;
  }
  mgr_analytics().logEvent("LevelUp", {{"level", roundObj->value("level", Json())}});
  updateReveal();
  updateRemove();
}
