// The settings screen's buttons: back, the two switches, restart with its confirmation, the
// more-apps page and the console's tap target.
#include "common/mgr_ads.h"
#include "common/mgr_analytics.h"
#include "common/mgr_settings.h"
#include "game/build_language.h"
#include "game/names.h"
#include "game/screens/restart_confirmation.h"
#include "game/screens/scn_info.h"
#include "game/screens/screen_helpers.h"
#include "platform/loop.h"
#include "platform/notify.h"

namespace {

using screen_helpers::click;

}  // namespace

bool ScnInfo::onTUIEvent(const TuiEvent& event) {
  if (event.name != "touch" || event.phase != "ended" || event.target == nullptr) return true;
  onRelease(event.target->id);
  return true;
}

void ScnInfo::keyPressed(const platform::KeyPress& key) {
  // Escape goes back to the main menu, as the back button does.
  if (key.kind != platform::KeyKind::Escape || !layout_) return;
  if (auto back = layout_->tui_all("btn_back"); back && back->visibleInTree())
    onRelease("btn_back");
}

void ScnInfo::onRelease(const std::string& pressed) {
  if (pressed == "btn_back") {
    click();
    screen_helpers::goToScene(scene_names::kMainMenu);
  } else if (pressed == "btn_soundon") {
    switchSound(false);
  } else if (pressed == "btn_soundoff") {
    switchSound(true);
    click();  // after switching on, so that it is heard
  } else if (pressed == "btn_notificationsoff") {
    click();
    switchReminders(true);
  } else if (pressed == "btn_notificationson") {
    click();
    switchReminders(false);
  } else if (pressed == "btn_restart") {
    click();
    // The Arabic build reads right to left: "restartConfirmCancel" comes first there.
    confirmRestart(isArabicBuild() ? RestartButtons::CancelFirst : RestartButtons::YesFirst,
                   name());
  } else if (pressed == "btn_hi") {
    click();
    openMoreApps();
  } else if (pressed == "btn_admin") {
    countConsoleTap();
  }
}

void ScnInfo::switchSound(bool on) {
  setVisible("btn_soundon", on);
  setVisible("btn_soundoff", !on);
  mgr_settings().set("Settings.Sound", on ? 1 : 0);
}

void ScnInfo::switchReminders(bool on) {
  setVisible("btn_notificationson", on);
  setVisible("btn_notificationsoff", !on);
  mgr_settings().set("notification", on);
  // Switching on only stores the choice: the next round shown schedules the reminders again.
  if (!on) platform::notifications().cancelAll();
}

void ScnInfo::openMoreApps() {
  mgr_analytics().logEvent("moreapps scn_info");
  mgr_ads().showMoreAppsPages();
}

void ScnInfo::countConsoleTap() {
  if (consoleTaps_.tap(platform::loop().clock().wallSeconds())) openConsole();
}
