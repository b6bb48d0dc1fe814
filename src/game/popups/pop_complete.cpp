/*
 * Copies the current round into `roundObj`, fills the layout from that copy, and only then raises
 * the saved `round`, so sharing and the link still speak of the solved round after the progress
 * has moved on. Touches and keys meet in `onRelease`, which continues, shares or opens the link.
 * The growing labels, the star and the wave's timer outlast `create`; their handles are kept in
 * members so that `destroy` can stop them before the layout goes.
 */
#include "game/popups/pop_complete.h"
#include "game/layout_elements.h"

#include <optional>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_analytics.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_res_image.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "game/mgr_appshare.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "game/popups/popup_layout.h"
#include "game/screen_layout.h"
#include "platform/loop.h"
#include "platform/services/open_url.h"

using layout_elements::hide;
using layout_elements::label;
using layout_elements::setLabel;

namespace {

// The description's line breaks are written as a backslash and "n".
std::string withLineBreaks(std::string_view text) {
  // Reads left to right, and a backslash does not escape another one: two backslashes and an "n"
  // give one backslash and a line break. A backslash at the very end is kept.
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
      shown += '\n';
      ++at;
    } else {
      shown += text[at];
    }
  }
  return shown;
}

}  // namespace

void PopComplete::create(const PopupParams& /*shownWith*/) {
  layout_ = screen_layout::load(popup_names::kComplete, kLayout, life_, *view,
                                [this](const TuiEvent& event) { return onTUIEvent(event); });
  if (!layout_ || !layout_->tui_all("btn_continue")) {
    // No return here: even without a usable layout the round was solved, and `advanceRound` below
    // must still run.
    popup_layout::closeOnAnyRelease(*this, [this] { close(); });
  }

  if (isArabicBuild()) {
    if (!label(layout_.get(), "lbl_title")) LOG_ERROR("pop_complete has no lbl_title");
    setLabel(layout_.get(), "lbl_title", mgr_lang().getString("lbl_complete_title"));
    // Stands only for a round without a `desc` of its own; otherwise the round's text replaces it
    // below.
    setLabel(layout_.get(), "lbl_desc", mgr_lang().getString("lbl_complete_desc"));
  }
  if (cfg().targetappstore() == "amazon") hide(layout_.get(), "btn_share");

  // Still the solved round: `round` moves on only below.
  if (const Json* current = mgr_game().getCurRoundObj()) {
    roundObj = *current;
  } else {
    LOG_ERROR("pop_complete opened without a current round");
  }
  if (auto round = platform::numberAt(roundObj, "round")) {
    if (auto found = label(layout_.get(), "lbl_round")) found->setText(*round);
  }
  showAnswer();
  if (auto desc = platform::textAt(roundObj, "desc")) {
    setLabel(layout_.get(), "lbl_desc", withLineBreaks(*desc));
  }
  showClue();
  showStar();
  // A round without a link has nothing to open: its "?" button would do nothing.
  if (platform::textAt(roundObj, "link").value_or("").empty()) hide(layout_.get(), "btn_wiki");
  if (layout_ && layout_->tui_all("bg_grids")) initGrids();
  // Must come after the current round was copied: the lookup would otherwise find the next round,
  // and the popup would show an answer not yet guessed.
  advanceRound();
  if (auto title = label(layout_.get(), "lbl_title")) {
    tweens_.push_back(popup_layout::growIn(title, kGrowMs));
  }
}

void PopComplete::showAnswer() {
  auto answer = label(layout_.get(), "lbl_answer");
  if (!answer) return;
  answer->setText(platform::textAt(roundObj, "answer").value_or(""));
  // The Arabic build shows its answer at full size at once.
  if (!isArabicBuild()) tweens_.push_back(popup_layout::growIn(answer, kGrowMs));
}

void PopComplete::showClue() {
  if (cfg().text("gametype") == "riddle") {
    if (auto riddle = label(layout_.get(), "lbl_riddle")) {
      riddle->setText(platform::textAt(roundObj, "riddle").value_or(""));
    } else {
      LOG_ERROR("pop_complete has no lbl_riddle");
    }
    if (!mgr_share().canShare("twitter")) hide(layout_.get(), "btn_twitter");
    return;
  }
  auto area = layout_ ? layout_->tui_all_as<TuiElement>("grp_image") : nullptr;
  const auto file = platform::textAt(roundObj, "imageFile");
  if (area && file) {
    if (auto picture = newImage(Json(*file))) {
      // The picture goes to the middle of the group's logical size: a box of 200 by 100 puts it at
      // 100, 50.
      const auto box = area->logicalSize();
      picture->x = box.width / 2;
      picture->y = box.height / 2;
      area->insert(picture);
    }
  }
}

void PopComplete::showStar() {
  auto star = layout_ ? layout_->tui_all("spr_star") : nullptr;
  auto stage = label(layout_.get(), "lbl_stage");
  if (!star || !stage) return;
  const auto round = platform::numberAt(roundObj, "round");
  if (round) stage->setText(*round);
  // The layout's own scale is noted before the star shrinks, since it is where the tween ends: a
  // star laid out at 1 starts at 0.7 and grows back to 1.
  platform::TweenValues full;
  full.xScale = star->xScale;
  full.yScale = star->yScale;
  star->xScale *= kStarStartScale;
  star->yScale *= kStarStartScale;
  platform::TweenOptions options;  // the platform's default time
  options.delayMs = kStarDelayMs;
  // Held weakly so that the tween does not keep the label alive. With round 12 the star reads 12
  // until it is fully grown, then 13; this is display only, the saved number is raised in
  // `advanceRound`.
  std::weak_ptr<LabelElement> weakStage = stage;
  options.onComplete = [weakStage, round] {
    if (auto shown = weakStage.lock(); shown && round) shown->setText(*round + 1);
  };
  tweens_.push_back(platform::tweens().to(star, full, options));
}

void PopComplete::advanceRound() {
  // Nothing was solved when there was no round: the progress stays where it is.
  if (roundObj.empty()) return;
  // A player with no saved `round` counts as being on round 1, so 2 is stored.
  const auto round = mgr_settings().getInt("round").value_or(1);
  mgr_settings().set("round", round + 1);
}

void PopComplete::initGrids() {
  auto grids = layout_ ? layout_->tui_all_as<TuiElement>("bg_grids") : nullptr;
  if (!grids) return;
  // A repeated call replaces the cells and the timer: movements of the old cells are stopped while
  // the list still holds them, and the old timer is cancelled so that two never drive the wave
  // together.
  grid_copy::stop(gridCells_);
  gridCells_ = grid_copy::layOut(*layout_, roundObj);
  stopAnimationTimer();
  aniTimer = platform::loop().timers().every(
      grid_copy::kPeriodMs, [this](int) { grid_copy::wave(gridCells_); },
      platform::Timers::kForever, lifetime_.watch());
}

void PopComplete::stopAnimationTimer() {
  if (aniTimer) platform::loop().timers().cancel(aniTimer);
  // Cleared so that a second call, as from `destroy` after the timer was already stopped, cancels
  // nothing.
  aniTimer = {};
}

void PopComplete::destroy() {
  life_.expire();
  stopAnimationTimer();
  // The timer goes first, so no new firing follows this stop. Cancelling it alone would not do: in
  // a wave of 14 cells the last starts about 433 ms after the firing, so movements may still be
  // pending.
  grid_copy::stop(gridCells_);
  for (auto tween : tweens_) platform::tweens().cancel(tween);
  tweens_.clear();
  lifetime_.expire();
  if (layout_) layout_->tui_removeSelf();
  layout_.reset();
  gridCells_.clear();
}

void PopComplete::keyPressed(const platform::KeyPress& key) {
  // Enter (or Space) continues, and so does Escape: continuing is the only way out.
  if (key.kind != platform::KeyKind::Enter && key.kind != platform::KeyKind::Escape) return;
  auto button = layout_ ? layout_->tui_all("btn_continue") : nullptr;
  if (!button) {
    close();  // a layout without the button closes on any release, as here
  } else if (button->visibleInTree()) {
    onRelease("btn_continue");
  }
}

bool PopComplete::onTUIEvent(const TuiEvent& event) {
  if (event.name != "touch" || event.phase != "ended" || event.target == nullptr) return true;
  onRelease(event.target->id);
  return true;
}

void PopComplete::onRelease(const std::string& pressed) {
  if (pressed == "btn_continue") {
    mgr_audio().playSound("click");
    close();
  } else if (pressed == "btn_share") {
    shareRound("");
  } else if (pressed == "btn_twitter") {
    shareRound("twitter");
  } else if (pressed == "btn_facebook") {
    shareRound("facebook");
  } else if (pressed == "btn_email") {
    shareRound("email");
  } else if (pressed == "btn_wiki") {
    openWiki();
  }
}

void PopComplete::shareRound(const std::string& target) {
  mgr_audio().playSound("click");
  mgr_appshare().shareRound(target, "complete", roundObj);
}

void PopComplete::openWiki() {
  // A key the round lacks is left out of the record. The event is logged whether or not there is a
  // link to open.
  Json fields = Json::object();
  for (const char* key : {"level", "round", "answer"}) {
    if (roundObj.contains(key)) fields[key] = roundObj[key];
  }
  mgr_analytics().logEvent("btn_wiki", fields);
  if (auto link = platform::textAt(roundObj, "link"); link && !link->empty()) {
    platform::openUrl(*link);
  }
}

void PopComplete::close() {
  mgr_popup().hide(*this);
}
