// What the guess screen's tests read of its state, and the one step they take directly (showing
// the current round again). The screen's own surface is GuessView and the scene notifications.
#pragma once

#include <optional>

#include "game/screens/scn_guess.h"
#include "platform/json.h"

class ScnGuessTestPeer {
 public:
  // The remove button's mark: every decoy key is gone.
  static bool removeDisabled(const ScnGuess& screen) { return screen.btn_disable; }
  // Whether the start interstitial was asked for on creation.
  static bool startInterstitialAsked(const ScnGuess& screen) { return screen.showCbStart; }
  static const std::optional<Json>& roundObj(const ScnGuess& screen) { return screen.roundObj; }
  static int cellCount(const ScnGuess& screen) { return screen.board_.cellCount(); }
  static bool reloadRound(ScnGuess& screen) { return screen.reloadRound(); }
};
