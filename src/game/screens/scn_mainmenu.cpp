/*
 * Fills the main menu from the game model, the settings and the share and ad managers, and
 * refreshes its ad parts when events arrive. create() loads the layout and then runs build(),
 * where the presence of a current round object decides between the rounds-left view and the
 * all-done panel. The steps share layout_ and look their elements up by id, so one missing element
 * costs its own part of the screen and not the rest. Their order counts, because a later step may
 * hide what an earlier one showed.
 */
#include "game/screens/scn_mainmenu.h"
#include "game/layout_elements.h"

#include <array>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_ads.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "common/safe_call.h"
#include "common/ui_label.h"
#include "game/build_language.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "game/screen_layout.h"
#include "game/screens/screen_helpers.h"
#include "platform/notify.h"

namespace {

// Elements the screen cannot do without; a layout that lacks one still opens, with an error line.
constexpr std::array kRequired = {
    "lbl_level",          "lbl_round",  "lbl_version",        "btn_start",    "spr_star",
    "spr_logo",           "bg_alldone", "lbl_alldonecontent", "btn_facebook", "btn_email",
    "btn_restart",        "btn_info",   "btn_setting",        "btn_xadmore",  "btn_hi",
    "grp_xadbar_content", "bg_ads",
};

using layout_elements::setLabel;

screen_helpers::BoxTextStyle alldoneStyle() {
  return {"HelveticaNeue-Bold", 32, ui_label::colorFrom255(179, 173, 164, 255)};
}

}  // namespace

void ScnMainmenu::create(const Json& /*params*/) {
  layout_ = screen_layout::load(scene_names::kMainMenu, kLayout, life_, *view(),
                                [this](const TuiEvent& event) { return onTUIEvent(event); });
  // The steps of build() dereference layout_ unchecked, so a failed load has to end here.
  if (!layout_) return;
  // A fault in one step leaves the screen as far as it got rather than taking the game down.
  sptools::safe_call("scn_mainmenu.create", nullptr, [this] { build(); });
}

void ScnMainmenu::build() {
  reportMissingElements();
  // A null pointer becomes an empty optional, and that emptiness is what selects the all-done
  // panel below.
  const Json* round = mgr_game().getCurRoundObj();
  roundObj_ = round ? std::optional<Json>(*round) : std::nullopt;
  showLevel();
  showVersion();
  prepareXadbar();
  if (roundObj_) {
    showRoundsLeft();
  } else {
    showAllDone();
  }
  showSoundSwitch();
  if (!mgr_share().canShare("twitter")) setVisible("btn_twitter", false);
  showBeat();
  showXadbar();
  // Has to come after showAllDone(), which turns on four share buttons that this step hides again;
  // run earlier, its work would be overwritten.
  hideSocialOnAmazon();
  showMoreApps();
}

// The more-apps page is the ad network's: without one its buttons go, and the row of the round's
// buttons closes up around the gap.
void ScnMainmenu::showMoreApps() {
  const bool available = mgr_ads().moreAppsAvailable();
  setVisible("btn_xadmore", available);
  layout_elements::showInRow(layout_.get(), "btn_hi", available);
}

void ScnMainmenu::destroy() {
  life_.expire();
  // layout_ is null here when the load in create() failed. Resetting it also makes event() ignore
  // whatever arrives afterwards.
  if (layout_) layout_->tui_removeSelf();
  layout_.reset();
  roundObj_.reset();
}

void ScnMainmenu::event(std::string_view name, const Json& /*data*/) {
  if (name == event_names::kXadbarReady && layout_) showXadbar();
  if (name == event_names::kAdsAvailability && layout_) showMoreApps();
}

void ScnMainmenu::reportMissingElements() const {
  for (const char* id : kRequired) {
    if (!layout_->tui_all(id)) LOG_ERROR("scn_mainmenu: the layout has no element", id);
  }
}

void ScnMainmenu::showLevel() {
  // A player with no stored round counts as being on round 1.
  const auto round = mgr_settings().getInt("round").value_or(1);
  const auto [level, position] = mgr_game().getLevelandRound(round);
  std::string text;
  // The Arabic string receives only the level, as a word or in digits; the other builds pass the
  // position within the level too.
  if (isArabicBuild()) {
    // The ordinal words stop at 99; higher levels keep their number in the Arabic digits.
    const auto ordinal = MgrGame::convertNumsToArabic(level, "ordinal");
    text = mgr_lang().getString("setLevel",
                                ordinal ? *ordinal : mgr_game().convertNumsToArabicNumber(level));
  } else {
    text = mgr_lang().getString("setLevel", level, position);
  }
  setLabel(layout_.get(), "lbl_level", text);
}

void ScnMainmenu::showVersion() {
  auto label = layout_->tui_all_as<LabelElement>("lbl_version");
  if (!label) return;
  label->setText(mgr_lang().getString("getVer", cfg().text("version")));
  label->setTextColor(163, 150, 139, 255);
}

// Hides the bar's background until showXadbar() reports success, and sets the mask at the middle
// of the bar: a box of 600 by 100 gives maskX 300 and maskY 50.
void ScnMainmenu::prepareXadbar() {
  setVisible("bg_ads", false);
  auto bar = layout_->tui_all_as<TuiElement>("grp_xadbar_content");
  if (!bar) return;
  if (!bar->setMask(kMask)) {
    LOG_ERROR("scn_mainmenu cannot load the mask", kMask);
    return;
  }
  const platform::Size box = bar->logicalSize();
  bar->maskX = box.width / 2;
  bar->maskY = box.height / 2;
}

void ScnMainmenu::showAllDone() {
  // Nothing is left to remind the player of.
  platform::notifications().cancelAll();
  for (const char* id : {"btn_start", "spr_star", "lbl_round", "spr_logo"}) setVisible(id, false);
  setVisible("bg_alldone", true);
  for (const char* id : {"btn_sharealldone", "btn_alldonefacebook", "btn_alldoneemail"}) {
    setVisible(id, true);
  }
  // Needs its own check, since the one in build() covers only btn_twitter.
  setVisible("btn_alldonetwitter", mgr_share().canShare("twitter"));
  if (isArabicBuild()) {
    drawArabicAllDoneTexts();
  } else {
    setLabel(layout_.get(), "lbl_alldonecontent",
             mgr_lang().getString("alldoneContent", mgr_game().getTotalRound(),
                                  mgr_game().gamelevelcount));
  }
  setVisible("bg_roundinfo", false);
}

// The labels serve only as boxes giving place and size; the texts are drawn into bg_alldone under
// their own ids. Without that group nothing is drawn, while a missing label drops just its own
// text.
void ScnMainmenu::drawArabicAllDoneTexts() {
  auto panel = std::dynamic_pointer_cast<platform::Group>(layout_->tui_all("bg_alldone"));
  if (!panel) return;
  auto& game = mgr_game();
  if (auto box = layout_->tui_all_as<LabelElement>("lbl_alldonecontent")) {
    screen_helpers::drawInLabelBox(
        *panel, *box, kAlldoneTextId,
        mgr_lang().getString("alldoneContent", game.convertNumsToArabicNumber(game.getTotalRound()),
                             game.convertNumsToArabicNumber(game.gamelevelcount)),
        alldoneStyle());
  }
  if (auto box = layout_->tui_all_as<LabelElement>("lbl_alldonecontent_desc")) {
    screen_helpers::drawInLabelBox(*panel, *box, kAlldoneDescTextId,
                                   mgr_lang().getString("alldoneContent_desc"), alldoneStyle());
  }
}

// Call only while roundObj_ holds a value, as it is dereferenced without a check.
void ScnMainmenu::showRoundsLeft() {
  setVisible("bg_alldone", false);
  setVisible("btn_sharealldone", false);
  if (auto label = layout_->tui_all_as<LabelElement>("lbl_round")) {
    label->setText(roundObj_->value("round", 0.0));
  }
  setVisible("lbl_alldonecontent", false);
  for (const char* id : {"btn_alldonetwitter", "btn_alldonefacebook", "btn_alldoneemail"}) {
    setVisible(id, false);
  }
}

// The ids name the state on display, not the action: btn_sound_turnon shows while sound is on, and
// pressing it switches sound off. An unset setting counts as on. With a stored 0, btn_sound_turnon
// is hidden and btn_sound_turnoff stays, whose press calls switchSound(true).
void ScnMainmenu::showSoundSwitch() {
  const auto sound = mgr_settings().getNumber("Settings.Sound");
  const bool on = !sound || *sound != 0;
  setVisible(on ? "btn_sound_turnoff" : "btn_sound_turnon", false);
}

void ScnMainmenu::showBeat() {
  auto label = layout_->tui_all_as<LabelElement>("lbl_beat");
  if (!label) return;
  auto& game = mgr_game();
  const double beat = game.getBeat();
  if (isArabicBuild()) {
    label->setText(mgr_lang().getString("beat", game.convertNumsToArabicNumber(beat)));
    // Reached only when lbl_beat exists, so a layout without it leaves the description unset too.
    setLabel(layout_.get(), "lbl_beatdesc", mgr_lang().getString("lbl_beat_desc"));
  } else {
    label->setText(mgr_lang().getString("beat", beat));
  }
}

void ScnMainmenu::showXadbar() {
  auto bar = layout_->tui_all_as<platform::Group>("grp_xadbar_content");
  if (!bar) return;
  // Runs during build() and again at each ready event. An empty or false result leaves bg_ads as
  // it was, so a later failure does not hide a background already shown.
  if (mgr_ads().xadbarShow(bar).value_or(false)) setVisible("bg_ads", true);
}

void ScnMainmenu::hideSocialOnAmazon() {
  if (cfg().targetappstore() != "amazon") return;
  // btn_email is not in the list, so mail sharing of the game stays available in this store.
  for (const char* id : {"btn_facebook", "btn_twitter", "btn_sharealldone", "btn_alldoneemail",
                         "btn_alldonefacebook", "btn_alldonetwitter"}) {
    setVisible(id, false);
  }
}

void ScnMainmenu::setVisible(std::string_view id, bool visible) {
  layout_elements::setVisible(layout_.get(), id, visible);
}
