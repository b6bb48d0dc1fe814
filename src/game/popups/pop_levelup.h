// The level-up popup: shown when the next round belongs to a new level, or when no round is left.
// It announces the new level (the old level's label slides away, the new one comes in) and, the
// first time a level is reached, grants hints at once: removals for an odd level, reveals for an
// even one; the reward's icon then flies to the guess screen's hint button.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/mgr_popup.h"
#include "common/mgr_tui_element.h"
#include "platform/lifetime.h"
#include "platform/timer.h"
#include "platform/tween.h"

class PopLevelup : public DlgScene {
 public:
  static constexpr const char* kLayout = "pop_levelup.tui";
  static constexpr std::int64_t kLevelDelayMs = 1000;
  static constexpr std::int64_t kOldLevelOutMs = 1500;
  static constexpr std::int64_t kNewLevelInMs = 2000;
  static constexpr std::int64_t kNewLevelDelayMs = 500;
  static constexpr std::int64_t kFlightMs = 2000;
  static constexpr double kFlightScale = 1.3;
  static constexpr std::int64_t kSceneFadeMs = 200;

  void create(const PopupParams& shownWith) override;
  void destroy() override;
  // Enter, Space and Escape press the continue button.
  void keyPressed(const platform::KeyPress& key) override;

  // Shows the level labels and, a second later, animates them and the reward ("remove",
  // "reveal", or "" for none) of level `level`.
  void startLevelAnimation(int level, const std::string& kind);
  // Cancels the level timer, if one is pending.
  void stopLevelAnimation();

  platform::TimerId levelTimer;
  platform::TweenId rewardTween;

 private:
  bool onTUIEvent(const TuiEvent& event);
  void onRelease(const std::string& pressed);
  std::string grantReward(int level);
  void showLevels(int level);
  void animateLevels();
  void deliverReward(const std::string& kind);
  void share(const std::string& target);
  void continueGame();

  std::shared_ptr<TuiElement> layout_;
  // Expires on destruction: a touch that arrives later finds nothing to touch.
  platform::LifetimeToken life_;
  // Where the reward flies to, in content coordinates, and the icon that flies.
  std::optional<platform::Point> rewardTarget_;
  std::shared_ptr<platform::DisplayObject> rewardIcon_;
  std::vector<platform::TweenId> tweens_;
  platform::LifetimeToken lifetime_;
};
