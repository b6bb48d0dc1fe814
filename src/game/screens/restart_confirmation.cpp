/*
 * Shows a two-button alert and, if yes is answered, resets the game and goes to the guess screen.
 * The button order is settled first, and both the answer test and the cancel settings follow from
 * it.
 */
#include "game/screens/restart_confirmation.h"

#include "common/mgr_lang.h"
#include "common/safe_call.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "game/screens/screen_helpers.h"

platform::AlertId confirmRestart(RestartButtons order, std::string_view scene) {
  auto& lang = mgr_lang();
  const bool yesFirst = order == RestartButtons::YesFirst;
  std::string yes = lang.getString("restartConfirmYes");
  std::string cancel = lang.getString("restartConfirmCancel");
  std::vector<std::string> buttons = yesFirst ? std::vector{std::move(yes), std::move(cancel)}
                                              : std::vector{std::move(cancel), std::move(yes)};
  // Button indexes count from 1: with yes first, yes is 1 and cancel 2; with cancel first, the
  // reverse. An answer other than yes changes nothing.
  const int yesIndex = yesFirst ? 1 : 2;
  // The answer comes on a later tick and touches no screen.
  const platform::AlertId alert = platform::alerts().show(
      lang.getString("restartConfirmTitle"), lang.getString("restartConfirmContent"),
      std::move(buttons), [yesIndex](int index) {
        if (index != yesIndex) return;
        sptools::safe_call("restart_confirmation", nullptr, [] {
          // The reset comes first, so that the guess screen opens on the first round.
          mgr_game().reset();
          screen_helpers::goToScene(scene_names::kGuess);
        });
      });
  // Escape and Enter answer the cancel button, wherever the build puts it.
  const int cancelIndex = yesFirst ? 2 : 1;
  platform::alerts().setCancelButton(alert, cancelIndex);
  platform::alerts().setDefaultButton(alert, cancelIndex);
  platform::alerts().belongTo(alert, std::string(scene));
  return alert;
}
