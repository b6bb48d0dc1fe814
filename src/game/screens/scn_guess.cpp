/*
 * Runs the guess screen from its building to its removal. create loads the layout and finds its
 * elements, then reloadRound brings in a round: it copies the round into roundObj, its stored
 * progress into roundData, and builds board_ from both. The update methods draw from these three
 * and the settings, so they must run after the load. The keys come last, once the type bar has
 * finished. Presses arrive through onTUIEvent, and popups through the overlay methods, which also
 * pause and resume the buttons' attention animation.
 */
#include "game/screens/scn_guess.h"

#include <charconv>
#include <cmath>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_ads.h"
#include "common/mgr_analytics.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_remindercheck.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "common/safe_call.h"
#include "common/sptools_text.h"
#include "game/build_language.h"
#include "game/grid_layout.h"
#include "game/mgr_appshare.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "game/screen_layout.h"
#include "game/screens/guess_counters.h"
#include "platform/device.h"
#include "platform/loop.h"

namespace {

constexpr double kToolsBelowKeysTop = 20;   // grp_tools' top edge below bg_keys' top edge
constexpr double kDefaultAnswerPitch = 60;  // the default-answer label under the used rows
constexpr double kTwoRowsGridLift = 20;     // bg_grids moves up when both rows are used
constexpr std::int64_t kBackFadeMs = 200;
constexpr int kRateEvery = 10;  // the rate reminder comes on rounds 12, 22, ...
constexpr int kRateAt = 2;
// The share chooser asks for the attention animation again with this event when it closes.

std::string gametype() {
  return cfg().text("gametype");
}
bool isEmoji() {
  return gametype() == "emoji";
}

// The number after a prefix ("btn_key12" -> 12), or nothing.
std::optional<int> numberAfter(const std::string& id, std::string_view prefix) {
  // The whole rest of the id must be a number: "btn_key" and "btn_key1x" give nothing. The range
  // is not tested here, so "btn_key99" gives 99.
  if (!id.starts_with(prefix)) return std::nullopt;
  const char* first = id.data() + prefix.size();
  const char* last = id.data() + id.size();
  int number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return number;
}

void setY(const std::shared_ptr<TuiElement>& element, double y) {
  if (element) element->y = y;
}

}  // namespace

// ---- Building and destroying ---------------------------------------------------------------

void ScnGuess::create(const Json& /*params*/) {
  layout_ = screen_layout::load(scene_names::kGuess, kLayout, life_, *view(),
                                [this](const TuiEvent& event) { return onTUIEvent(event); });
  // Without a layout the screen stays empty; the later entry points test layout_ or roundObj for
  // this case.
  if (!layout_) return;
  std::vector<std::string> missing;
  // The riddle game's clue is no picture, so there a layout without "grp_image" is not reported.
  ui_ = GuessElements::find(*layout_, missing, gametype() != "riddle");
  if (!missing.empty()) {
    std::string ids;
    for (const auto& id : missing) ids += (ids.empty() ? "" : " ") + id;
    LOG_ERROR("scn_guess.tui lacks", ids);
  }
  sptools::safe_call("scn_guess.create", nullptr, [this] {
    // The order in this block matters. The grid's height is read before a round can lift it, the
    // store's moves come before rememberPositions so that the animation starts from the moved
    // places, and showCbStart and startRound are set before reloadRound, which reads both when it
    // decides on the level interstitial.
    if (ui_.bgGrids) bgGridsY_ = ui_.bgGrids->y;
    placeForStore();
    clue_ = makeClueView(gametype(), ui_);
    clue_->prepare(*layout_);
    if (gametype() == "riddle" && ui_.btnTwitter && !mgr_share().canShare("twitter")) {
      ui_.btnTwitter->visible = false;
    }
    placeTools();
    rememberPositions();
    showCbStart = mgr_ads().showChartboost("u_cb_start");
    const Json* current = mgr_game().getCurRoundObj();
    startRound =
        current ? static_cast<long long>(platform::numberAt(*current, "round").value_or(0)) : 0;
    reloadRound();
    showBannerAds();
  });
}

void ScnGuess::enter(const Json& /*params*/) {
  // Makes the check that reloadRound leaves out while this screen is not yet the current one.
  if (roundObj) checkComplete();
}

void ScnGuess::placeForStore() {
  if (platform::device().storeTarget() != "amazon") return;
  if (ui_.btnShare) ui_.btnShare->visible = false;
  if (ui_.btnSkip) ui_.btnSkip->visible = false;
  if (!ui_.sprImage || !ui_.btnReveal || !ui_.btnRemove) return;
  // Only a column of tools beside the picture closes up round it; tools in a row (the riddle
  // build's, under its card) keep their places, or they would land on the clue.
  if (std::abs(ui_.btnReveal->x - ui_.btnRemove->x) > 0.5) return;
  // Reveal goes a quarter of the picture's height above its middle and remove a quarter below: a
  // picture 200 high at y 300 puts them at 250 and 350.
  const double quarter = ui_.sprImage->logicalSize().height / 4;
  setY(ui_.btnReveal, ui_.sprImage->y - quarter);
  setY(ui_.btnRemove, ui_.sprImage->y + quarter);
}

void ScnGuess::placeTools() {
  if (!ui_.grpTools || !ui_.bgKeys) return;
  // y grows downwards and both elements are placed by their middle. With bg_keys at y 400 and 200
  // high, its top edge is at 300; tools 60 high go to 300 + 20 + 30 = 350, which puts their own
  // top edge at 320.
  ui_.grpTools->y = ui_.bgKeys->y - ui_.bgKeys->logicalSize().height / 2 + kToolsBelowKeysTop +
                    ui_.grpTools->logicalSize().height / 2;
}

void ScnGuess::rememberPositions() {
  if (ui_.lblReveal) lblRevealY_ = ui_.lblReveal->y;
  if (ui_.lblRemove) lblRemoveY_ = ui_.lblRemove->y;
  if (ui_.lblSkip) lblSkipY_ = ui_.lblSkip->y;
  // The shakes go out from here and back here, whenever they are restarted.
  const bool vertical = gametype() == "riddle" || gametype() == "emoji";
  // The axis must be chosen by the same test as in startButtonAnimation, or a y would be used as
  // an x. The 0 for a button that is absent is not used, since such a button gets no animation
  // target.
  auto home = [vertical](const std::shared_ptr<TuiElement>& button) {
    return button ? (vertical ? button->y : button->x) : 0.0;
  };
  toolHomes_ = {home(ui_.btnReveal), home(ui_.btnRemove), home(ui_.btnSkip)};
}

void ScnGuess::destroy() {
  // Everything that moves or is waiting is stopped while the elements still exist; only then are
  // the layout and the pointers to its parts let go. Expiring life_ silences callbacks that are
  // still held elsewhere and test its watch.
  cancelKeysTimer();
  gridShake_.cancel();
  stopButtonAnimation();
  typeBar_.cancel();
  if (restartTimer_) platform::loop().timers().cancel(restartTimer_);
  restartTimer_ = {};
  if (clue_) clue_->stop();
  clue_.reset();
  hideBannerAds();
  if (layout_) layout_->tui_removeSelf();
  layout_.reset();
  ui_ = {};
  life_.expire();
}

// ---- Showing a round -----------------------------------------------------------------------

bool ScnGuess::reloadRound() {
  // The round is copied, so the screen does not depend on how long the model's pointer stays
  // valid. With no current round the method gives false and leaves the grid and keys as they were.
  const Json* current = mgr_game().getCurRoundObj();
  roundObj = current ? std::optional<Json>(*current) : std::nullopt;
  if (clue_) clue_->reset();
  if (!roundObj) return false;
  gridShake_.cancel();  // the next round lays its grid out afresh
  // The keys stay hidden until the type bar is done and initKeys pops them in.
  for (const auto& key : ui_.keys) showPair(key, false);
  // The progress must be loaded before the board is rebuilt, because cellsRevealed reads it from
  // roundData; otherwise the board would be filled with the last round's reveals.
  roundData = mgr_game().loadCurRoundData();
  board_ = GuessBoard(*roundObj);
  board_.rebuild(cellsRevealed());
  showLabels();
  if (clue_) clue_->show(*roundObj);
  if (ui_.defaultAnswer) {
    // Clears away the last round's default answer and the lift that came with it.
    // showDefaultAnswer may lift the grid again, measured from the same remembered height, so
    // lifts do not add up from round to round.
    ui_.defaultAnswer->visible = false;
    setY(ui_.bgGrids, bgGridsY_);
  }
  askLevelInterstitial();
  mgr_game().makeNotification();
  // With no bar, label or type text this calls initKeys at once, so board_ has to be ready by now.
  startTypeAnimation();
  // initGrids makes all used tiles visible and their letters white; updateGrids, further down,
  // then hides the revealed tiles and sets the colours. In the other order the revealed tiles
  // would show again.
  initGrids();
  updateRemove();
  updateReveal();
  updateSkip();
  updateGrids();
  checkReminder();
  startButtonAnimation();
  // Stored reveals may already fill the grid (the game was left between a reveal and its
  // popup): such a round is solved as it is shown. While the screen is still being built
  // the check waits for its entry, so that the popup comes over this screen.
  if (platform::scenes().current() == this) checkComplete();
  return true;
}

void ScnGuess::showLabels() {
  const double round = platform::numberAt(*roundObj, "round").value_or(0);
  const double level = platform::numberAt(*roundObj, "level").value_or(0);
  if (ui_.round) ui_.round->setText(round);
  if (!ui_.level) return;
  std::string levelText = platform::numberToText(level);
  // The Arabic build shows the level as an ordinal, and keeps the plain number when the conversion
  // gives nothing.
  if (isArabicBuild()) {
    levelText = MgrGame::convertNumsToArabic(level, "ordinal").value_or(levelText);
  }
  ui_.level->setText(mgr_lang().getString("setLevel", levelText));
}

void ScnGuess::askLevelInterstitial() {
  // If the screen was entered on round 8 and the start interstitial was allowed, round 8 asks for
  // none and round 9 asks again.
  const auto round = static_cast<long long>(platform::numberAt(*roundObj, "round").value_or(0));
  // The first round after entering has had the start interstitial, when that one was allowed.
  if (round == startRound && showCbStart) return;
  mgr_ads().showChartboost("u_cb_level");
}

void ScnGuess::initGrids() {
  // All cells are cleared first, since this answer may use fewer of them than the last one did.
  for (const auto& cell : ui_.cells) {
    showPair(cell, false);
    if (cell.label) {
      cell.label->setText(" ");
      cell.label->setTextColor(255, 255, 255, 255);
    }
  }
  if (ui_.griddash) ui_.griddash->visible = false;
  if (!roundObj) return;
  GridLayoutRules rules;
  rules.rightToLeft = isArabicBuild();
  rules.cellY = cfg().number("gridCellY").value_or(GridLayoutRules::kDefaultCellY);
  // Cell i of the result is shown by ui_.cells[i], which has kGuessSlots entries; that count is
  // passed in as the limit.
  const GridLayout grid = layoutGrid(roundObj->value("answerLayout", Json()), rules, kGuessSlots);
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    const ButtonAndLabel& cell = ui_.cells[i];
    // The tile and its letter are two separate elements, so both get the same position; one that
    // the layout lacks is skipped.
    for (const std::shared_ptr<TuiElement>& part :
         {cell.button, std::shared_ptr<TuiElement>(cell.label)}) {
      if (!part) continue;
      part->x = grid.cells[i].x;
      part->y = grid.cells[i].y;
      part->visible = true;
    }
  }
  if (grid.dash && ui_.griddash) {
    ui_.griddash->x = grid.dash->x;
    ui_.griddash->y = grid.dash->y;
    ui_.griddash->visible = true;
  }
  showDefaultAnswer(grid.usedRows);
}

// Shows the round's default answer below the grid. The round holds a position in the configured
// comma-separated list, counted from 1; with no entry or one outside the list, the label stays
// hidden and the grid keeps its height.
void ScnGuess::showDefaultAnswer(int usedRows) {
  if (!ui_.defaultAnswer) return;
  const auto entry = platform::numberAt(*roundObj, "defaultAnswer");
  if (!entry) return;
  const auto texts = sptools::splitString(cfg().text("defaultAnswer"), ",");
  const auto index = static_cast<long long>(*entry);
  if (index < 1 || index > static_cast<long long>(texts.size())) return;
  ui_.defaultAnswer->setText(texts[index - 1]);
  // One used row puts the label at y 120, two put it at 180.
  ui_.defaultAnswer->y = kDefaultAnswerPitch * (usedRows + 1);
  ui_.defaultAnswer->visible = true;
  if (usedRows == 2) setY(ui_.bgGrids, bgGridsY_ - kTwoRowsGridLift);
}

// Redraws the letters, colours and pressable state of the answer's cells from the board. Cells
// count from 1 on the board and from 0 in ui_.cells. A tile hidden here is not shown again until
// initGrids runs for the next load.
void ScnGuess::updateGrids() {
  const std::vector<int> revealed = cellsRevealed();
  const bool wrong = board_.wrong();
  const bool dark = cfg().text("designColor") == "dark";
  for (int c = 1; c <= cellCount(); ++c) {
    const ButtonAndLabel& cell = ui_.cells[c - 1];
    const auto key = board_.keyIn(c);
    // No key and key 0 both mean an empty cell.
    const bool filled = key && *key != 0;
    if (cell.label) cell.label->setText(filled ? board_.keyLetter(*key) : std::string(" "));
    if (cell.button) setButtonEnabled(*cell.button, filled);
    if (!cell.label) continue;
    // Tested before the wrong state, so a revealed letter keeps its own colour when the full grid
    // is wrong and only the player's letters turn red.
    if (std::find(revealed.begin(), revealed.end(), c) != revealed.end()) {
      if (dark) {
        cell.label->setTextColor(178, 166, 152, 255);
      } else {
        cell.label->setTextColor(29, 29, 29, 255);
      }
      if (cell.button) cell.button->visible = false;
    } else if (wrong) {
      cell.label->setTextColor(255, 0, 0, 255);
    } else {
      cell.label->setTextColor(255, 255, 255, 255);
    }
  }
}

void ScnGuess::initKeys() {
  // The pops show every key, even those removed or already in the grid; updateKeys, run right
  // after they start, hides these again.
  keyPops_.start(
      ui_.keys, board_, [this] { updateKeys(); }, life_.watch());
}

void ScnGuess::cancelKeysTimer() {
  keyPops_.cancel();
}

// The leading :: picks the free function; without it the name would mean this method, which takes
// no arguments.
void ScnGuess::updateKeys() {
  ::updateKeys(ui_.keys, board_, keysRemoved());
}

void ScnGuess::updateRemove() {
  showCounter(ui_.lblRemove.get(), lblRemoveY_, mgr_settings().getNumber("remove"), isEmoji());
  // Set even when the button is absent. For an answer of 5 letters it becomes true at 14 - 5 = 9
  // removed keys. The attention animation reads it too.
  btn_disable = everyDecoyRemoved(static_cast<int>(keysRemoved().size()), cellCount());
  if (!ui_.btnRemove) return;
  const double dimmed = isEmoji() ? CounterLook::kDimmedEmoji : CounterLook::kDimmed;
  // Full opacity is set explicitly, to undo the dimming left by an earlier round.
  ui_.btnRemove->alpha = btn_disable ? dimmed : 1;
}

void ScnGuess::updateReveal() {
  showCounter(ui_.lblReveal.get(), lblRevealY_, mgr_settings().getNumber("reveal"), isEmoji());
}

void ScnGuess::updateSkip() {
  showCounter(ui_.lblSkip.get(), lblSkipY_, mgr_settings().getNumber("skip"), isEmoji());
}

void ScnGuess::startTypeAnimation() {
  const std::string typeText = roundObj ? platform::textAt(*roundObj, "type").value_or("") : "";
  typeBar_.start(
      ui_.bgHint, ui_.typeLabel, typeText, [this] { initKeys(); }, life_.watch());
}

void ScnGuess::startButtonAnimation() {
  // Stopping first makes this method fit to call at any time, also while the animation runs: it
  // begins anew from the remembered places. Once the setting "buytouchedbutton" is true, a call
  // only stops it.
  stopButtonAnimation();
  if (!layout_ || mgr_settings().getBool("buytouchedbutton").value_or(false)) return;
  const bool vertical = gametype() == "riddle" || gametype() == "emoji";
  // The Arabic build moves the buttons the opposite way.
  const double offset =
      isArabicBuild() ? AttentionAnimation::kOffset : -AttentionAnimation::kOffset;
  std::vector<AttentionAnimation::Target> targets;
  if (ui_.btnReveal) targets.push_back({ui_.btnReveal, toolHomes_[0], {}});
  if (ui_.btnRemove)
    targets.push_back({ui_.btnRemove, toolHomes_[1], [this] { return btn_disable; }});
  // The indexes follow the order in which rememberPositions fills toolHomes_: reveal, remove,
  // skip.
  if (ui_.btnSkip) targets.push_back({ui_.btnSkip, toolHomes_[2], {}});
  attention_.start(std::move(targets), vertical, offset, life_.watch());
}

void ScnGuess::stopButtonAnimation() {
  attention_.stop();
}

void ScnGuess::showBannerAds() {
  mgr_ads().banner_show("u_am_game");
}

void ScnGuess::hideBannerAds() {
  mgr_ads().banner_hide();
}

void ScnGuess::checkReminder() {
  if (!roundObj) return;
  const auto round = static_cast<long long>(platform::numberAt(*roundObj, "round").value_or(0));
  const double maxrate = mgr_settings().getNumber("maxrate").value_or(0);
  // Round 2 also ends in 2 but is too early, so 12 is the first to pass. Once "maxrate" holds 12,
  // showing round 12 again asks nothing, and 22 is next.
  if (round <= kRateEvery || round % kRateEvery != kRateAt || maxrate >= round) return;
  // Runs also when the reminder decides not to ask: this round is then done with.
  mgr_remindercheck().checkReminder([round] { mgr_settings().set("maxrate", round); });
}

std::array<double, 4> ScnGuess::getToolPos() const {
  // Gives the place of the button's pivot in content coordinates, wherever its group has been
  // moved; an absent button gives 0, 0.
  auto where = [](const std::shared_ptr<TuiElement>& button) {
    return button ? button->localToContent(button->pivot) : platform::Point{};
  };
  const platform::Point reveal = where(ui_.btnReveal);
  const platform::Point remove = where(ui_.btnRemove);
  return {reveal.x, reveal.y, remove.x, remove.y};
}

// Read from roundData at each call, so a change stored there shows in the next update without a
// second copy to keep in step.
std::vector<int> ScnGuess::keysRemoved() const {
  return intList(roundData.value("keys_remove", Json()));
}

std::vector<int> ScnGuess::cellsRevealed() const {
  return intList(roundData.value("grid_reveal", Json()));
}

// ---- Buttons and notices -------------------------------------------------------------------

bool ScnGuess::onTUIEvent(const TuiEvent& event) {
  // Only the end of a touch counts as a press; the other phases are accepted without effect.
  if (event.name == "touch" && event.phase == "ended" && event.target != nullptr) {
    onRelease(event.target->id);
  }
  return true;
}

void ScnGuess::onRelease(const std::string& id) {
  // One press is one change of the player's state: whatever it stores is saved once, whole.
  MgrSettings::Batch batch(mgr_settings());
  if (id == "btn_back") {
    mgr_audio().playSound("click");
    hideBannerAds();
    platform::scenes().goTo(scene_names::kMainMenu, {"fade", kBackFadeMs, nullptr});
  } else if (id == "btn_skip" || id == "btn_remove" || id == "btn_reveal") {
    pressedHint(id);
  } else if (auto key = numberAfter(id, "btn_key")) {
    pressedKey(*key);
  } else if (auto cell = numberAfter(id, "btn_grid")) {
    pressedGrid(*cell);
  } else if (id == "btn_guesscontinue") {
    mgr_audio().playSound("click");
    // The next round is loaded here only if no level-up is shown; otherwise the screen goes on in
    // afterLevelUp when that popup ends.
    if (!showLevelUp()) reloadRound();
  } else if (id == "btn_guessshare") {
    mgr_audio().playSound("click");
    if (roundObj) mgr_appshare().shareRound("facebook", "complete", *roundObj);
  } else if (id == "btn_share") {
    mgr_audio().playSound("click");
    shareRound("", true);
  } else if (id == "btn_twitter" || id == "btn_facebook") {
    mgr_audio().playSound("click");
    stopButtonAnimation();
    // The share target is the id without its prefix: "btn_twitter" gives "twitter".
    shareRound(id.substr(std::string_view("btn_").size()), true);
  } else if (id == "btn_email") {
    mgr_audio().playSound("click");
    shareRound("email", false);
  } else if (id == "btn_hi") {
    mgr_audio().playSound("click");
    mgr_analytics().logEvent("moreapps scn_guess");
    mgr_ads().showMoreAppsPages();
  }
}

void ScnGuess::shareRound(const std::string& target, bool restartAnimation) {
  if (!roundObj) return;
  MgrAppshare::Callback again;
  if (restartAnimation) {
    // The watch is tested before `this` is touched, because the answer to a share may come after
    // the screen has gone. Both callbacks of shareRound get this same function; for a share that
    // leaves the animation alone they stay empty.
    again = [this, watch = life_.watch()] {
      if (!watch.expired()) restartAnimationLater();
    };
  }
  mgr_appshare().shareRound(target, "guess", *roundObj, again, again);
}

void ScnGuess::restartAnimationLater() {
  // Only one restart is kept waiting: a second call drops the first timer and begins the delay
  // again.
  if (restartTimer_) platform::loop().timers().cancel(restartTimer_);
  restartTimer_ = platform::loop().timers().after(
      kAnimationRestartMs, [this] { startButtonAnimation(); }, life_.watch());
}

void ScnGuess::event(std::string_view name, const Json& /*data*/) {
  // The event may come while there is no layout, before a successful create or after destroy, and
  // is then ignored.
  if (name == event_names::kStartBtnAnimation && layout_) startButtonAnimation();
}

void ScnGuess::overlayBegan(std::string_view /*popupName*/) {
  stopButtonAnimation();
}

void ScnGuess::overlayEnded(std::string_view popupName) {
  if (!layout_) return;
  // Undoes the stop made by overlayBegan before the popup's own follow-up runs, so that the
  // follow-up can still stop the animation again.
  startButtonAnimation();
  if (popupName == popup_names::kComplete) {
    afterComplete();
  } else if (popupName == popup_names::kLevelup) {
    afterLevelUp();
  } else if (popupName == popup_names::kShare) {
    // After the share popup the buttons stay still until startButtonAnimation is called again, for
    // example through event().
    stopButtonAnimation();
  } else {
    afterHintPopup(popupName);
  }
}
