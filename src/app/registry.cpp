/*
 * Ties scene and popup names to factory lambdas for their classes, so a name is enough to build
 * one later. It has to run before the main menu is opened, because that scene is looked up by its
 * name.
 */
#include "app/registry.h"

#include <memory>

#include "common/mgr_popup.h"
#include "common/pop_input.h"
#include "game/names.h"
#include "game/popups/pop_buyremove.h"
#include "game/popups/pop_buyreveal.h"
#include "game/popups/pop_buyskip.h"
#include "game/popups/pop_complete.h"
#include "game/popups/pop_levelup.h"
#include "game/popups/pop_share.h"
#include "game/screens/scn_guess.h"
#include "game/screens/scn_info.h"
#include "game/screens/scn_mainmenu.h"
#include "platform/scene.h"

namespace {

template <typename Popup>
void registerPopup(std::string_view name) {
  // Registering constructs no popup: the lambda makes a new one at each call. The name is copied
  // into a string of its own.
  mgr_popup().registerPopup(std::string(name), [] { return std::make_shared<Popup>(); });
}

template <typename Screen>
void defineScreen(std::string_view name) {
  // The factory hands out a unique pointer, so whoever calls it becomes the screen's sole owner.
  platform::scenes().define(std::string(name), [] { return std::make_unique<Screen>(); });
}

}  // namespace

void registerScreensAndPopups() {
  // Screens.
  defineScreen<ScnMainmenu>(scene_names::kMainMenu);
  defineScreen<ScnGuess>(scene_names::kGuess);
  defineScreen<ScnInfo>(scene_names::kInfo);
  // Popups.
  registerPopup<PopInput>(popup_names::kInput);
  registerPopup<PopComplete>(popup_names::kComplete);
  registerPopup<PopLevelup>(popup_names::kLevelup);
  registerPopup<PopShare>(popup_names::kShare);
  registerPopup<PopBuyremove>(popup_names::kBuyremove);
  registerPopup<PopBuyreveal>(popup_names::kBuyreveal);
  registerPopup<PopBuyskip>(popup_names::kBuyskip);
}
