// The guess screen "scn_guess", where the game is played: the clue, the answer grid, the pad of
// 14 letter keys, the level and round labels, the hint buttons with their counters, the share
// buttons and the way back to the main menu. Its view is built anew on every entry; within one
// stay it shows one round after another (reloadRound).
//
// Split by concern: scn_guess.cpp builds and destroys the screen, shows a round and handles its
// buttons and notices; scn_guess_play.cpp is the letter input and what follows a solved round;
// scn_guess_keyboard.cpp turns the physical keyboard's keys into those same presses.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/mgr_tui_element.h"
#include "game/guess_view.h"
#include "game/screens/guess_attention.h"
#include "game/screens/guess_board.h"
#include "game/screens/guess_clue.h"
#include "game/screens/guess_elements.h"
#include "game/screens/guess_grid_shake.h"
#include "game/screens/guess_keys.h"
#include "game/screens/guess_type_bar.h"
#include "platform/json.h"
#include "platform/lifetime.h"
#include "platform/scene.h"

class ScnGuess : public platform::Scene, public GuessView {
 public:
  // ---- Scene notifications -------------------------------------------------------------------
  void create(const Json& params) override;
  // Runs the completion check of the round shown at creation (see reloadRound).
  void enter(const Json& params) override;
  void destroy() override;
  void overlayBegan(std::string_view popupName) override;
  void overlayEnded(std::string_view popupName) override;
  // "startBtnAnimation" (the share chooser closed) restarts the attention animation.
  void event(std::string_view name, const Json& data) override;
  // The physical keyboard (scn_guess_keyboard.cpp).
  void keyPressed(const platform::KeyPress& key) override;

  // ---- What popups ask of the screen (GuessView) ---------------------------------------------
  std::array<double, 4> getToolPos() const override;
  void updateRemove() override;
  void updateReveal() override;
  void updateSkip() override;
  void buyremoveComplete() override;
  void buyrevealComplete() override;
  void buyskipComplete() override;

 private:
  // The guess screen's tests read its state and show rounds through this peer.
  friend class ScnGuessTestPeer;

  static constexpr const char* kLayout = "scn_guess.tui";
  static constexpr std::int64_t kAnimationRestartMs = 1000;  // after a "guess" share ended

  // ---- Showing a round (scn_guess.cpp) -------------------------------------------------------
  // Shows the current round; false (and nothing more happens) when every round has been played.
  bool reloadRound();
  void initGrids();
  void updateGrids();
  void initKeys();
  void cancelKeysTimer();
  void updateKeys();
  void startTypeAnimation();
  void startButtonAnimation();
  void stopButtonAnimation();
  void showBannerAds();
  void hideBannerAds();
  void checkReminder();

  // ---- Input and completion (scn_guess_play.cpp) ---------------------------------------------
  void pressedKey(int key);
  void pressedGrid(int cell);
  std::string getInputText() const { return board_.getInputText(); }
  void checkComplete();
  void startCompleteAnimation();
  // Shakes the grid (a full grid that is wrong).
  void shakeGrid();
  bool gridShaking() const { return gridShake_.running(); }
  // Opens the level-up popup when the current round begins a new level or none is left.
  bool showLevelUp();

  // ---- Hints (scn_guess_hints.cpp) -----------------------------------------------------------
  // A press of "btn_skip", "btn_remove" or "btn_reveal".
  void pressedHint(const std::string& id);
  // Takes decoy keys off the pad (half of them the first time, the rest the second).
  void doRemove();
  // Puts one right letter into the grid for good; false (nothing done) when no cell wants one.
  bool doReveal();
  // Asks whether to skip the round; a confirmation spends a skip and moves on.
  void doSkip();

  // ---- State ---------------------------------------------------------------------------------
  // The round shown (a copy: the model moves on when a solved round advances `round`).
  std::optional<Json> roundObj;
  // Its hint state: "keys_remove" and "grid_reveal".
  Json roundData = Json::object();
  // The remove button's mark: every decoy key is gone, so the remove hint has nothing to take.
  bool btn_disable = false;
  bool showCbStart = false;
  long long startRound = 0;

  bool onTUIEvent(const TuiEvent& event);
  void onRelease(const std::string& id);
  void placeForStore();
  void placeTools();
  void rememberPositions();
  void showLabels();
  void showDefaultAnswer(int usedRows);
  void askLevelInterstitial();
  void shareRound(const std::string& target, bool restartAnimation);
  void restartAnimationLater();
  void afterComplete();
  void afterLevelUp();
  void storeRoundData();
  void openHintPopup(std::string_view popup);
  void skipConfirmed();
  void afterHintPopup(std::string_view popupName);
  int cellCount() const { return board_.cellCount(); }
  // The lowest-numbered visible key showing that letter (either case), if any.
  std::optional<int> keyShowing(const std::string& letter) const;
  // The last filled cell that was not revealed, when it can be pressed.
  std::optional<int> lastClearableCell() const;
  std::vector<int> keysRemoved() const;
  std::vector<int> cellsRevealed() const;

  std::shared_ptr<TuiElement> layout_;
  GuessElements ui_;
  std::unique_ptr<ClueView> clue_;
  GuessBoard board_;
  KeyPops keyPops_;  // keysTimer and the pops it starts
  TypeBar typeBar_;
  AttentionAnimation attention_;  // aniTimer
  GridShake gridShake_;
  platform::TimerId restartTimer_;
  // Positions taken when the screen was built, since animations move these elements.
  double bgGridsY_ = 0;
  double lblRevealY_ = 0;
  double lblRemoveY_ = 0;
  double lblSkipY_ = 0;
  std::array<double, 3> toolHomes_{};  // reveal, remove, skip on the shaken axis
  // Expires on destruction: what is still pending then finds nothing to touch.
  platform::LifetimeToken life_;
};
