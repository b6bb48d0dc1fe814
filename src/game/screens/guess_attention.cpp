/*
 * Drives the shakes with a repeating timer whose firing starts a chain of tweens. The end of a
 * move out starts the move home, and the end of that calls shakeFrom with the next index, until
 * the targets run out. The chain keeps its own shared Shake, so stop(), which cancels only the
 * timer, does not touch it. The owner is tested again before each move, because it may go between
 * two tweens.
 */
#include "game/screens/guess_attention.h"

#include "common/mgr_audio.h"
#include "platform/loop.h"
#include "platform/tween.h"

void AttentionAnimation::start(std::vector<Target> targets, bool vertical, double offset,
                               platform::Watch owner) {
  stop();
  // Copies the owner here, since the timer call below moves it away.
  auto shake = std::make_shared<const Shake>(Shake{std::move(targets), vertical, offset, owner});
  timer_ = platform::loop().timers().every(
      kPeriodMs,
      [shake](int) {
        mgr_audio().playSound("pop");
        shakeFrom(shake, 0);
      },
      platform::Timers::kForever, std::move(owner));
}

void AttentionAnimation::stop() {
  if (timer_) platform::loop().timers().cancel(timer_);
  timer_ = {};
}

bool AttentionAnimation::running() const {
  return timer_ && platform::loop().timers().pending(timer_);
}

// Moves target `index` (or the next one not left out) out and back, then goes on to the next.
void AttentionAnimation::shakeFrom(const std::shared_ptr<const Shake>& shake, std::size_t index) {
  if (shake->owner.expired()) return;
  const auto& targets = shake->targets;
  while (index < targets.size() && targets[index].leftOut && targets[index].leftOut()) ++index;
  if (index >= targets.size()) return;
  auto button = targets[index].button.lock();
  if (!button) return;
  auto along = [vertical = shake->vertical](double value) {
    platform::TweenValues values;
    (vertical ? values.y : values.x) = value;
    return values;
  };
  // Both moves aim at absolute positions, so shakes never add up: home 200 with offset -50 goes to
  // 150, then back to 200.
  const double home = targets[index].home;
  platform::TweenOptions back;
  back.timeMs = kMoveMs;
  back.onComplete = [shake, index] { shakeFrom(shake, index + 1); };
  platform::TweenOptions out;
  out.timeMs = kMoveMs;
  out.onComplete = [shake, weak = targets[index].button, home, back, along] {
    if (shake->owner.expired()) return;
    if (auto object = weak.lock()) platform::tweens().to(object, along(home), back);
  };
  platform::tweens().to(button, along(home + shake->offset), out);
}
