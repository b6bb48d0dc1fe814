// The guess screen's three hints: removing decoy keys, revealing a letter and skipping the round,
// each spending its settings counter, or opening its hint popup when the counter is empty; and
// the use of a hint the player earned in one of those popups.
#include "common/log.h"
#include "common/mgr_analytics.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "game/hint_counters.h"
#include "game/names.h"
#include "game/screens/guess_hints.h"
#include "game/screens/scn_guess.h"
#include "platform/native/alert.h"
#include "platform/random.h"

namespace {

constexpr double kHintPopupBgAlpha = 0.8;
constexpr const char* kHintPopupEffect = "fromRight";

// An alert about this screen's round: Escape answers `cancel`, and leaving the screen answers it
// the same way, so it never stands over another screen.
void belongsToGuessScreen(platform::AlertId alert, int cancel) {
  platform::alerts().setCancelButton(alert, cancel);
  platform::alerts().belongTo(alert, std::string(scene_names::kGuess));
}

}  // namespace

void ScnGuess::pressedHint(const std::string& id) {
  mgr_settings().set("buytouchedbutton", true);
  stopButtonAnimation();
  if (id == "btn_skip") {
    if (!hint_counters::available("skip")) {
      openHintPopup(popup_names::kBuyskip);
    } else {
      doSkip();  // the skip is spent only when the player confirms it
    }
  } else if (id == "btn_remove") {
    if (btn_disable) {
      mgr_audio().playSound("click");
      auto& lang = mgr_lang();
      belongsToGuessScreen(platform::alerts().show(lang.getString("removeTipsTitle"),
                                                   lang.getString("removeTipsContent"),
                                                   {lang.getString("removeTipsButton")}),
                           1);
    } else if (!hint_counters::available("remove")) {
      openHintPopup(popup_names::kBuyremove);
    } else {
      hint_counters::add("remove", -1);
      doRemove();
    }
  } else if (id == "btn_reveal") {
    if (!hint_counters::available("reveal")) {
      openHintPopup(popup_names::kBuyreveal);
    } else if (revealCandidates(board_, cellsRevealed()).empty()) {
      // Every letter already stands right: a reveal would cost a hint and show nothing.
      LOG_DEBUG("scn_guess: nothing to reveal");
    } else {
      hint_counters::add("reveal", -1);
      doReveal();
    }
  }
}

void ScnGuess::openHintPopup(std::string_view popup) {
  mgr_audio().playSound("click");
  hideBannerAds();
  PopupShowOptions options;
  options.isModal = true;
  options.effect = kHintPopupEffect;
  options.bgalpha = kHintPopupBgAlpha;
  mgr_popup().show(popup, options);
}

void ScnGuess::afterHintPopup(std::string_view popupName) {
  if (popupName != popup_names::kBuyskip && popupName != popup_names::kBuyreveal &&
      popupName != popup_names::kBuyremove) {
    return;
  }
  showBannerAds();
  if (popupName == popup_names::kBuyskip) updateSkip();
  if (popupName == popup_names::kBuyreveal) updateReveal();
  if (popupName == popup_names::kBuyremove) updateRemove();
}

// ---- Remove --------------------------------------------------------------------------------

void ScnGuess::doRemove() {
  if (!roundObj) return;
  mgr_audio().playSound("remove");
  mgr_analytics().logEvent("Remove", {{"level", roundObj->value("level", Json())},
                                      {"round", roundObj->value("round", Json())},
                                      {"answer", roundObj->value("answernospace", Json())}});
  const std::vector<int> removed = keysRemoved();
  const int quota = removalQuota(cellCount(), static_cast<int>(removed.size()));
  Json& list = roundData["keys_remove"];
  if (!list.is_array()) list = Json::array();
  for (const KeyRemoval& removal : planRemoval(board_, removed, quota)) {
    if (removal.fromCell) {
      board_.clear(*removal.fromCell);
      board_.key_dest[removal.key] = 0;  // out of the grid and gone
    }
    list.push_back(removal.key);
  }
  storeRoundData();
  updateRemove();
  updateReveal();
  updateGrids();
  updateKeys();
}

// ---- Reveal --------------------------------------------------------------------------------

bool ScnGuess::doReveal() {
  if (!roundObj) return false;
  const auto plan = planReveal(board_, keysRemoved(), cellsRevealed(), [](int count) {
    return static_cast<int>(platform::random().upTo(count));
  });
  if (!plan) {
    LOG_ERROR("scn_guess.doReveal: no cell or key for a reveal");
    return false;
  }
  mgr_audio().playSound("remove");
  mgr_analytics().logEvent("Reveal", {{"level", roundObj->value("level", Json())},
                                      {"round", roundObj->value("round", Json())},
                                      {"answer", roundObj->value("answernospace", Json())}});
  if (plan->keySentBack) board_.clear(plan->cell);
  if (plan->cellEmptied) board_.clear(*plan->cellEmptied);
  board_.fill(plan->cell, plan->key);
  Json& list = roundData["grid_reveal"];
  if (!list.is_array()) list = Json::array();
  list.push_back(plan->cell);
  storeRoundData();
  updateRemove();
  updateReveal();
  updateGrids();
  updateKeys();
  checkComplete();
  return true;
}

// ---- Skip ----------------------------------------------------------------------------------

void ScnGuess::doSkip() {
  auto& lang = mgr_lang();
  const platform::AlertId asked = platform::alerts().show(
      lang.getString("skipPuzzleConfirmTitle"), lang.getString("skipPuzzleConfirmContent"),
      {lang.getString("skipPuzzleConfirmYes"), lang.getString("skipPuzzleConfirmCancel")},
      [this, watch = life_.watch()](int index) {
        if (watch.expired() || index != 1) return;
        sptools::safe_call("scn_guess.skipConfirmed", nullptr, [this] { skipConfirmed(); });
      });
  belongsToGuessScreen(asked, 2);
}

void ScnGuess::skipConfirmed() {
  // The spent skip and the next round reach the file together.
  MgrSettings::Batch batch(mgr_settings());
  mgr_audio().playSound("remove");
  hint_counters::add("skip", -1);  // read now: the counter may have changed while asking
  updateSkip();
  mgr_settings().set("round", mgr_settings().getInt("round").value_or(1) + 1);
  if (showLevelUp()) return;
  reloadRound();
  startButtonAnimation();
}

// ---- Hints earned in a hint popup ----------------------------------------------------------

void ScnGuess::buyremoveComplete() {
  if (btn_disable) {
    // Nothing is left to take: the earned removal stays in the counter for another round.
    belongsToGuessScreen(
        platform::alerts().show("Tips", mgr_lang().getString("removeTipsContent"), {"OK"}), 1);
    return;
  }
  hint_counters::add("remove", -1);
  doRemove();
  startButtonAnimation();
}

void ScnGuess::buyrevealComplete() {
  if (revealCandidates(board_, cellsRevealed()).empty()) return;  // the earned reveal is kept
  hint_counters::add("reveal", -1);
  doReveal();
  startButtonAnimation();
}

void ScnGuess::buyskipComplete() {
  updateSkip();
  doSkip();
}
