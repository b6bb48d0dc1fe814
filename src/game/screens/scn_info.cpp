#include "game/screens/scn_info.h"
#include "game/layout_elements.h"

#include "common/cfg.h"
#include "common/mgr_ads.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "common/ui_label.h"
#include "game/build_language.h"
#include "game/names.h"
#include "game/screen_layout.h"
#include "game/screens/screen_helpers.h"
#include "platform/display_config.h"

namespace {

constexpr double kTitleTop = 38;  // the title's anchor, below the top edge of the content area

screen_helpers::BoxTextStyle arabicContentStyle() {
  return {"HelveticaNeue", 30, ui_label::colorFrom255(169, 151, 135, 255)};
}

}  // namespace

void ScnInfo::create(const Json& /*params*/) {
  layout_ = screen_layout::load(scene_names::kInfo, kLayout, life_, *view(),
                                [this](const TuiEvent& event) { return onTUIEvent(event); });
  if (!layout_) return;
  // A fault in one step leaves the screen as far as it got rather than taking the game down.
  sptools::safe_call("scn_info.create", nullptr, [this] { build(); });
}

void ScnInfo::build() {
  showContent();
  showSwitches();
  placeTitle();
  if (isArabicBuild()) showArabicCaptions();
  showMoreApps();
}

void ScnInfo::event(std::string_view name, const Json& /*data*/) {
  if (name == event_names::kAdsAvailability && layout_) showMoreApps();
}

// The more-apps page is the ad network's: without one its button goes.
void ScnInfo::showMoreApps() {
  layout_elements::showInRow(layout_.get(), "btn_hi", mgr_ads().moreAppsAvailable());
}

void ScnInfo::destroy() {
  life_.expire();
  if (layout_) layout_->tui_removeSelf();
  layout_.reset();
}

void ScnInfo::showContent() {
  if (isArabicBuild()) {
    drawArabicContent();
  } else {
    layout_elements::setLabel(layout_.get(), "lbl_content", mgr_lang().getString("infoContent"));
  }
}

void ScnInfo::drawArabicContent() {
  auto box = layout_->tui_all_as<LabelElement>("lbl_content");
  if (!box) return;
  const std::string text =
      mgr_lang().getString("infoContent", Json{{"app_name", cfg().text("appName")}});
  screen_helpers::drawInLabelBox(*layout_, *box, kContentTextId, text, arabicContentStyle());
}

void ScnInfo::showSwitches() {
  // A value of another type reads as absent: reminders on, sound on.
  const bool reminders = mgr_settings().getBool("notification").value_or(true);
  setVisible(reminders ? "btn_notificationsoff" : "btn_notificationson", false);
  const bool sound = mgr_settings().getNumber("Settings.Sound").value_or(1) != 0;
  setVisible(sound ? "btn_soundoff" : "btn_soundon", false);
}

void ScnInfo::placeTitle() {
  auto title = layout_->tui_all("lbl_setting");
  if (!title || !title->parent()) return;
  // Centred on the content area whatever the layout says, so the ribbon's text never drifts.
  const platform::Size content = platform::displayConfig().content();
  if (auto at = title->parent()->contentToLocal({content.width / 2, kTitleTop})) {
    title->x = at->x;
    title->y = at->y;
  }
}

void ScnInfo::showArabicCaptions() {
  auto& lang = mgr_lang();
  layout_elements::setLabel(layout_.get(), "lbl_sound", lang.getString("lbl_sound"));
  layout_elements::setLabel(layout_.get(), "lbl_restart", lang.getString("lbl_restart"));
  layout_elements::setLabel(layout_.get(), "lbl_notifications", lang.getString("lbl_notification"));
  layout_elements::setLabel(layout_.get(), "lbl_setting", lang.getString("lbl_setting"));
}

void ScnInfo::setVisible(std::string_view id, bool visible) {
  layout_elements::setVisible(layout_.get(), id, visible);
}
