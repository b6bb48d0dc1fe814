/*
 * Animates the key pad at the start of a round and sets which keys are visible afterwards. A
 * delayed timer calls pop, which hands each button and label still alive to popOne, and popOne
 * chains a shrink on a grow. The timer, the tween ids and the list of popping objects are shared
 * state that cancel uses to undo a run at whatever stage it is.
 */
#include "game/screens/guess_keys.h"

#include <algorithm>

#include "platform/loop.h"

namespace {

constexpr double kFromNothing = 0.001;

}  // namespace

void KeyPops::start(const std::array<ButtonAndLabel, kGuessSlots>& keys, const GuessBoard& board,
                    std::function<void()> afterPop, platform::Watch owner) {
  cancel();
  owner_ = owner;
  // The timer gets weak references and its own copy of the letters, so it keeps no element alive
  // and a later change of the board does not alter what pops.
  std::array<Key, kGuessSlots> targets;
  std::array<std::string, kGuessSlots> letters;
  for (int i = 0; i < kGuessSlots; ++i) {
    targets[i] = {keys[i].button, keys[i].label};
    letters[i] = board.keyLetter(i + 1);
  }
  timer_ = platform::loop().timers().after(
      kDelayMs,
      [this, targets, letters, afterPop = std::move(afterPop)] {
        // Cleared before the pops so that pending() is false from here on and cancel() does not go
        // after a timer that has already fired.
        timer_ = {};
        pop(targets, letters);
        afterPop();
      },
      std::move(owner));
}

void KeyPops::pop(const std::array<Key, kGuessSlots>& keys,
                  const std::array<std::string, kGuessSlots>& letters) {
  for (int i = 0; i < kGuessSlots; ++i) {
    // The first key starts at once, the third after 2 x 80 = 160 ms.
    const std::int64_t delay = i * kPopMs;
    if (auto button = keys[i].button.lock()) {
      button->visible = true;
      popOne(button, delay);
    }
    if (auto label = keys[i].label.lock()) {
      label->visible = true;
      label->setText(letters[i]);
      popOne(label, delay);
    }
  }
}

void KeyPops::popOne(const std::shared_ptr<platform::DisplayObject>& object, std::int64_t delayMs) {
  // The grow runs from almost nothing to the scale the object has now, so the peak size must be
  // set before the tween is made.
  object->xScale = kPopScale;
  object->yScale = kPopScale;
  std::weak_ptr<platform::DisplayObject> weak = object;
  popping_.push_back(weak);
  platform::TweenOptions grow;
  grow.timeMs = kPopMs;
  grow.delayMs = delayMs;
  // The shrink is chained on the grow; both are cancelled with the pops.
  grow.onComplete = [this, weak, owner = owner_] {
    if (owner.expired()) return;
    if (auto target = weak.lock()) {
      platform::TweenOptions shrink;
      shrink.timeMs = kPopMs;
      // The id joins tweens_ so that cancel() also reaches a shrink that began after start()
      // returned.
      tweens_.push_back(platform::tweens().to(target, {.xScale = 1, .yScale = 1}, shrink));
    }
  };
  tweens_.push_back(
      platform::tweens().from(object, {.xScale = kFromNothing, .yScale = kFromNothing}, grow));
}

void KeyPops::cancel() {
  if (timer_) platform::loop().timers().cancel(timer_);
  timer_ = {};
  // The tweens have to stop before the scales are reset, or a running one would overwrite them.
  for (auto id : tweens_) platform::tweens().cancel(id);
  tweens_.clear();
  for (const auto& weak : popping_) {
    if (auto object = weak.lock()) {
      object->xScale = 1;
      object->yScale = 1;
    }
  }
  popping_.clear();
}

bool KeyPops::pending() const {
  return timer_ && platform::loop().timers().pending(timer_);
}

void updateKeys(const std::array<ButtonAndLabel, kGuessSlots>& keys, const GuessBoard& board,
                const std::vector<int>& keysRemoved) {
  for (int k = 1; k <= kGuessSlots; ++k) {
    const bool removed = std::find(keysRemoved.begin(), keysRemoved.end(), k) != keysRemoved.end();
    showPair(keys[k - 1], !removed && !board.keyUsed(k));
  }
}
