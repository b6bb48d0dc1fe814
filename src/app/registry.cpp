/*
 * Ties the names of the game's screens and popups to the code that builds them. Each name goes to
 * the scene or popup manager with a factory, so registering builds no screen or popup; a name has
 * to be registered before it is asked for.
 */
#include "app/registry.h"

#include <memory>

#include "common/mgr_popup.h"
#include "common/pop_input.h"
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
void registerPopup(std::string name) {
  // The factory passes no arguments, so a popup type needs a default constructor; the same holds
  // for screens.
  mgr_popup().registerPopup(std::move(name), [] { return std::make_shared<Popup>(); });
}

template <typename Screen>
void defineScreen(std::string name) {
  platform::scenes().define(std::move(name), [] { return std::make_unique<Screen>(); });
}

}  // namespace

void registerScreensAndPopups() {
  // Screens.
  defineScreen<ScnMainmenu>(ScnMainmenu::kName);
  // The lifecycle handler and the script commands compare the current scene with this same name,
  // so a change here must be made there too.
  defineScreen<ScnGuess>("scn_guess");
  defineScreen<ScnInfo>(ScnInfo::kName);
  // Popups.
  registerPopup<PopInput>(std::string(PopInput::kName));
  registerPopup<PopComplete>(PopComplete::kName);
  registerPopup<PopLevelup>(PopLevelup::kName);
  registerPopup<PopShare>(PopShare::kName);
  registerPopup<PopBuyremove>(PopBuyremove::kName);
  registerPopup<PopBuyreveal>(PopBuyreveal::kName);
  registerPopup<PopBuyskip>(PopBuyskip::kName);
}
