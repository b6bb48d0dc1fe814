// The main menu's buttons: play, settings, the sound switch, restart with its confirmation,
// sharing the game or the achievement, and the more-apps page.
#include "common/cfg.h"
#include "common/mgr_ads.h"
#include "common/mgr_analytics.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "game/mgr_appshare.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "game/screens/restart_confirmation.h"
#include "game/screens/scn_mainmenu.h"
#include "game/screens/screen_helpers.h"

namespace {

using screen_helpers::click;

}  // namespace

bool ScnMainmenu::onTUIEvent(const TuiEvent& event) {
  if (event.name != "touch" || event.phase != "ended" || event.target == nullptr) return true;
  onRelease(event.target->id);
  return true;
}

void ScnMainmenu::keyPressed(const platform::KeyPress& key) {
  // Enter plays, as the play button does while it shows; the menu has nowhere to go back to.
  if (!layout_ || key.kind != platform::KeyKind::Enter) return;
  auto start = layout_->tui_all("btn_start");
  if (!start || !start->visibleInTree()) return;
  sptools::safe_call("scn_mainmenu.keyPressed", nullptr, [this] { onRelease("btn_start"); });
}

void ScnMainmenu::onRelease(const std::string& pressed) {
  if (pressed == "btn_start") {
    click();
    goTo(scene_names::kGuess);
  } else if (pressed == "btn_info" || pressed == "btn_setting") {
    click();
    goTo(scene_names::kInfo);
  } else if (pressed == "btn_sound_turnon") {
    switchSound(false);
  } else if (pressed == "btn_sound_turnoff") {
    switchSound(true);
    click();  // after switching on, so that it is heard
  } else if (pressed == "btn_restart") {
    click();
    confirmRestart();
  } else if (pressed == "btn_facebook") {
    click();
    shareGame("facebook");
  } else if (pressed == "btn_twitter") {
    click();
    shareGame("twitter");
  } else if (pressed == "btn_email") {
    click();
    shareGame("email");
  } else if (pressed == "btn_sharealldone") {
    click();
    shareAllDone("");
  } else if (pressed == "btn_alldonetwitter") {
    click();
    shareAllDone("twitter");
  } else if (pressed == "btn_alldonefacebook") {
    click();
    shareAllDone("facebook");
  } else if (pressed == "btn_alldoneemail") {
    click();
    shareAllDone("email");
  } else if (pressed == "btn_xadmore" || pressed == "btn_hi") {
    click();
    openMoreApps();
  }
}

void ScnMainmenu::switchSound(bool on) {
  setVisible("btn_sound_turnon", on);
  setVisible("btn_sound_turnoff", !on);
  mgr_settings().set("Settings.Sound", on ? 1 : 0);
}

void ScnMainmenu::shareGame(const std::string& target) {
  mgr_appshare().share(target, "mainmenu", {{"app_name", cfg().text("appName")}});
}

void ScnMainmenu::shareAllDone(const std::string& target) {
  // Every target gets the game's name: the e-mail falls back to the general achievement text,
  // which names the game, and must not go out with an unfilled placeholder.
  mgr_appshare().share(
      target, "alldone",
      {{"allroundcount", mgr_game().getTotalRound()}, {"app_name", cfg().text("appName")}});
}

void ScnMainmenu::openMoreApps() {
  mgr_analytics().logEvent("moreapps");
  mgr_ads().showMoreAppsPages();
}

void ScnMainmenu::confirmRestart() {
  // The menu asks with "restartConfirmYes" first in every build.
  ::confirmRestart(RestartButtons::YesFirst, name());
}

void ScnMainmenu::goTo(std::string_view scene) {
  screen_helpers::goToScene(scene);
}
