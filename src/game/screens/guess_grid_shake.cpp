/*
 * Runs the shake as a chain of steps, each giving every living part one tween, the first of which
 * starts the next step when it completes. The chain ends after the last offset, or when the owner
 * or all parts have gone.
 */
#include "game/screens/guess_grid_shake.h"

void GridShake::start(const std::vector<std::shared_ptr<platform::DisplayObject>>& parts,
                      platform::Watch owner) {
  // Must come before the positions are read, or a part caught in mid-shake would take its
  // displaced x as home.
  cancel();
  owner_ = std::move(owner);
  for (const auto& part : parts) {
    if (part) parts_.push_back({part, part->x});
  }
  step(0);
}

void GridShake::step(std::size_t index) {
  tweens_.clear();
  if (owner_.expired() || index >= kOffsets.size()) {
    parts_.clear();
    return;
  }
  bool first = true;
  for (const Part& part : parts_) {
    auto object = part.object.lock();
    if (!object) continue;
    platform::TweenOptions options;
    options.timeMs = kStepMs;
    // One tween of the step carries the next step, so the parts move together.
    if (first) {
      // Holds a bare `this`, so the owner must not outlive this object while a shake runs.
      options.onComplete = [this, index, owner = owner_] {
        if (!owner.expired()) step(index + 1);
      };
      first = false;
    }
    platform::TweenValues values;
    // Offsets count from home, not from the last step: home 100 goes to 112, 88, 107, 93, 100.
    values.x = part.home + kOffsets[index];
    tweens_.push_back(platform::tweens().to(object, values, options));
  }
  if (first) parts_.clear();  // every part is gone
}

void GridShake::cancel() {
  for (auto id : tweens_) platform::tweens().cancel(id);
  tweens_.clear();
  for (const Part& part : parts_) {
    if (auto object = part.object.lock()) object->x = part.home;
  }
  parts_.clear();
}
