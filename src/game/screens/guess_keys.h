// The key pad of the guess screen: the keys pop in one after another when a round is shown, and
// afterwards show exactly the keys still on the pad.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/screens/guess_board.h"
#include "game/screens/guess_elements.h"
#include "platform/lifetime.h"
#include "platform/timer.h"
#include "platform/tween.h"

class KeyPops {
 public:
  static constexpr std::int64_t kDelayMs = 100;  // from the start to the first pop
  static constexpr std::int64_t kPopMs = 80;     // each grow and each shrink; also the stagger
  static constexpr double kPopScale = 1.5;

  // Cancels what an earlier start left, then 100 ms from now pops every key: key i shows its
  // letter and grows from nothing to 1.5 times its size (i - 1) x 80 ms later, then shrinks back.
  // `afterPop` runs right after the pops were started (it hides the keys that are off the pad).
  // Nothing runs once `owner` has gone.
  void start(const std::array<ButtonAndLabel, kGuessSlots>& keys, const GuessBoard& board,
             std::function<void()> afterPop, platform::Watch owner);
  // Cancels the pending start and every pop under way; the keys go back to their normal size.
  void cancel();
  bool pending() const;

 private:
  struct Key {
    std::weak_ptr<TuiElement> button;
    std::weak_ptr<LabelElement> label;
  };
  void pop(const std::array<Key, kGuessSlots>& keys,
           const std::array<std::string, kGuessSlots>& letters);
  void popOne(const std::shared_ptr<platform::DisplayObject>& object, std::int64_t delayMs);

  platform::TimerId timer_;
  platform::Watch owner_;
  std::vector<platform::TweenId> tweens_;
  std::vector<std::weak_ptr<platform::DisplayObject>> popping_;
};

// Shows the keys still on the pad and hides the others (removed, or gone into the grid).
void updateKeys(const std::array<ButtonAndLabel, kGuessSlots>& keys, const GuessBoard& board,
                const std::vector<int>& keysRemoved);
