// The round-complete popup: shown over the guess screen when the grid spells the answer. It shows
// the solved round (its answer, description, picture or riddle, and a star whose number turns
// into the next round's), a copy of the answer grid with a travelling wave, sharing buttons and a
// link to more about the answer. Building it advances the player's `round` by one, at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/mgr_popup.h"
#include "common/mgr_tui_element.h"
#include "game/popups/grid_copy.h"
#include "platform/json.h"
#include "platform/lifetime.h"
#include "platform/timer.h"
#include "platform/tween.h"

class PopComplete : public DlgScene {
 public:
  static constexpr const char* kLayout = "pop_complete.tui";
  static constexpr std::int64_t kGrowMs = 1000;
  static constexpr std::int64_t kStarDelayMs = 800;
  static constexpr double kStarStartScale = 0.7;

  void create(const PopupParams& shownWith) override;
  void destroy() override;
  // Enter, Space and Escape press the continue button.
  void keyPressed(const platform::KeyPress& key) override;

  // Builds the grid copy from `roundObj` and starts its wave.
  void initGrids();
  // Cancels the wave's timer, if one runs.
  void stopAnimationTimer();

  // The solved round, as it was when the popup was built (empty when there was none).
  Json roundObj = Json::object();
  platform::TimerId aniTimer;

 private:
  bool onTUIEvent(const TuiEvent& event);
  void onRelease(const std::string& pressed);
  void showAnswer();
  void showClue();
  void showStar();
  void advanceRound();
  void shareRound(const std::string& target);
  void openWiki();
  void close();

  std::shared_ptr<TuiElement> layout_;
  // Expires on destruction: a touch that arrives later finds nothing to touch.
  platform::LifetimeToken life_;
  std::vector<grid_copy::Cell> gridCells_;
  std::vector<platform::TweenId> tweens_;
  platform::LifetimeToken lifetime_;
};
