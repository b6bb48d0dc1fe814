/*
 * Gathers the elements of the completion view and starts all its moves together: the picture grows
 * to the screen's width, the frame and keys fade, the answer appears and the next panel rises from
 * below. Target heights are worked out in content coordinates and converted by parentYAt for each
 * element. Every tween goes through move, which records it in running_, so that
 * stopCompleteAnimation can end the whole set before a restart or a new round.
 */
#include "game/screens/clue_zoom_panel.h"

#include <algorithm>
#include <string>

#include "common/log.h"
#include "game/screens/guess_clue.h"
#include "platform/display_config.h"
#include "platform/utf8.h"

ZoomElements ZoomElements::find(TuiElement& layout, const GuessElements& guess) {
  ZoomElements e;
  std::vector<std::string> missing;
  // Missing ids are gathered into one error line; elements looked up with clue::find directly, or
  // taken from guess, are not reported here.
  auto required = [&](const char* id) {
    auto found = clue::find(layout, id);
    if (!found) missing.emplace_back(id);
    return found;
  };
  e.imagearea = required("grp_imagearea");
  e.imagecontent = required("grp_imagecontent");
  e.image = guess.grpImage;
  e.frame = required("spr_frame");
  e.eattouch = required("grp_eattouch");
  e.next = required("bg_next");
  e.continueButton = required("btn_guesscontinue");
  e.shareButton = clue::find(layout, "btn_guessshare");
  e.answerBanner = clue::find(layout, "bg_answer");
  e.answer = clue::find<LabelElement>(layout, "lbl_answer");
  e.keys = required("grp_keys");
  e.grids = guess.bgGrids;
  e.back = guess.btnBack;
  e.tools = {guess.btnFacebook, guess.btnShare, guess.btnSkip, guess.btnReveal, guess.btnRemove};
  e.cells = guess.cells;
  e.griddash = guess.griddash;
  if (!missing.empty()) {
    std::string ids;
    for (const auto& id : missing) ids += (ids.empty() ? "" : " ") + id;
    LOG_ERROR("scn_guess.tui lacks", ids);
  }
  return e;
}

void ZoomCompletionPanel::start(const ZoomElements& ui, const Json& roundObj, bool arabic,
                                double nextHeight) {
  stopCompleteAnimation();
  const double W = platform::displayConfig().contentWidth();
  const double H = platform::displayConfig().contentHeight();

  for (const auto& tool : ui.tools) {
    if (tool) tool->visible = false;
  }
  if (ui.back) ui.back->visible = false;
  if (ui.eattouch) ui.eattouch->visible = true;

  // The area spans the screen's width below the top band.
  double areaWidth = 0;
  if (ui.imagearea) {
    areaWidth = ui.imagearea->logicalSize().width;
    platform::TweenValues to;
    // Without a known width the area only moves. Its centre goes half a screen width below the top
    // band, which leaves room for a picture as high as the screen is wide.
    if (areaWidth > 0) to.xScale = to.yScale = (W + kAreaOverhang) / areaWidth;
    to.y = clue::parentYAt(*ui.imagearea, kTopBand + W / 2);
    move(ui.imagearea, to);
  }
  if (ui.frame) {
    platform::TweenValues to;
    to.alpha = kFrameFaded;
    move(ui.frame, to);
  }
  // The whole photograph comes into view.
  if (ui.image) {
    const double photoWidth = ui.image->logicalSize().width;
    platform::TweenValues to;
    // These are the end values ZoomClue::showWhole would set at once: the scale fitted to the
    // area's width and the origin at 0.
    if (areaWidth > 0 && photoWidth > 0) to.xScale = to.yScale = areaWidth / photoWidth;
    to.x = 0;
    to.y = 0;
    move(ui.image, to);
  }
  showGrid(ui, roundObj, arabic);
  if (ui.answer) {
    ui.answer->setText(platform::textAt(roundObj, "answer").value_or(""));
    ui.answer->visible = true;
  }
  if (ui.grids) {
    platform::TweenValues to;
    to.y = clue::parentYAt(*ui.grids, kTopBand + W - kGridsAbovePanel);
    move(ui.grids, to);
  }
  if (ui.keys) {
    platform::TweenValues to;
    to.alpha = 0;
    // The keys are hidden only when the fade is done. The weak pointer keeps the callback from
    // holding the element alive.
    move(ui.keys, to, [keys = std::weak_ptr<TuiElement>(ui.keys)] {
      if (auto shown = keys.lock()) shown->visible = false;
    });
  }

  // The panel fills the room left below the picture.
  const double room = std::max(0.0, H - kTopBand - W);
  // The room cancels out: if the picture ends at 700, H is 960 and nextHeight is 200, the centre
  // is 700 + 130 - 30 = 800, half the layout height below the picture.
  const double nextCentre = kTopBand + W + room / 2 + (nextHeight - room) / 2;
  if (ui.next) {
    ui.next->visible = true;
    ui.next->y = clue::parentYAt(*ui.next, H + nextHeight / 2);
    ui.next->setLogicalSize(platform::Size{ui.next->logicalSize().width, room});
    platform::TweenValues to;
    to.y = clue::parentYAt(*ui.next, nextCentre);
    move(ui.next, to);
  }
  if (ui.answerBanner) {
    ui.answerBanner->visible = true;
    const double bannerY = nextCentre - nextHeight / 2 - kBannerAbovePanel;
    // The banner keeps one distance above the panel's top edge, which goes from 960 to 700 in that
    // example, so both travel 260 units and rise together.
    ui.answerBanner->y = clue::parentYAt(*ui.answerBanner, H - kBannerAbovePanel);
    platform::TweenValues to;
    to.y = clue::parentYAt(*ui.answerBanner, bannerY);
    move(ui.answerBanner, to);
  }
  for (const auto& button : {ui.continueButton, ui.shareButton}) {
    if (button) button->y = room / 2;
  }
}

void ZoomCompletionPanel::showGrid(const ZoomElements& ui, const Json& roundObj, bool arabic) {
  const auto answer = platform::textAt(roundObj, "answernospace").value_or("");
  // The length counts characters, not bytes, and is capped at the number of guess slots to keep
  // the index within the cells.
  const auto n = std::min<std::size_t>(platform::utf8::length(answer), kGuessSlots);
  for (std::size_t c = 0; c < n; ++c) {
    const ButtonAndLabel& cell = ui.cells[c];
    if (arabic) {
      // The Arabic answer reads on the banner; letters in cells would stand unjoined.
      showPair(cell, false);
      continue;
    }
    if (cell.button) cell.button->visible = true;
    if (cell.label) cell.label->setTextColor(255, 255, 255, 255);
  }
  if (arabic && ui.griddash) ui.griddash->visible = false;
}

void ZoomCompletionPanel::move(const std::shared_ptr<TuiElement>& element,
                               const platform::TweenValues& to, std::function<void()> onComplete) {
  platform::TweenOptions options;
  options.timeMs = kMoveMs;
  options.onComplete = std::move(onComplete);
  // A finished move stays in the list until the next stop; the element is held weakly, so the list
  // does not keep it alive.
  running_.push_back({element, platform::tweens().to(element, to, options)});
}

void ZoomCompletionPanel::stopCompleteAnimation() {
  for (const Running& run : running_) {
    if (!run.element.expired()) platform::tweens().cancel(run.tween);
  }
  running_.clear();
}
