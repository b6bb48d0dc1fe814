/*
 * Animates the scale of the screen's keys and letters in rounds that can be repeated. The scales
 * recorded at construction are the base for each round and are put back on destruction, so rounds
 * don't build on each other's half-finished sizes. Objects are held weakly, and one that has gone
 * is skipped.
 */
#include "key_pops.h"

#include <string>

#include "platform/loop.h"
#include "platform/testing/state_dump.h"
#include "platform/tween.h"

namespace bench {

KeyPops::KeyPops() {
  for (int key = 1; key <= kKeys; ++key) {
    for (const std::string& id :
         {"btn_key" + std::to_string(key), "lbl_key" + std::to_string(key)}) {
      std::shared_ptr<platform::DisplayObject> found;
      platform::StateDump::forEachElement([&](platform::DisplayObject& obj) {
        if (!found && obj.id == id) found = obj.shared_from_this();
      });
      if (found) objects_.push_back({found, key, found->xScale, found->yScale});
    }
  }
}

KeyPops::~KeyPops() {
  for (const Popping& p : objects_) {
    if (auto obj = p.object.lock()) {
      platform::tweens().cancelAll(*obj);
      obj->xScale = p.xScale;
      obj->yScale = p.yScale;
    }
  }
}

void KeyPops::start() {
  auto& tweens = platform::tweens();
  startedMs_ = platform::loop().clock().millis();
  for (const Popping& p : objects_) {
    auto obj = p.object.lock();
    if (!obj) continue;
    tweens.cancelAll(*obj);
    obj->xScale = p.xScale * 0.001;
    obj->yScale = p.yScale * 0.001;
    platform::TweenOptions grow;
    grow.timeMs = kStepMs;
    // Key 3 waits 160 ms, peaks at 240 ms and settles at 320 ms, so each key starts shrinking just
    // as the next starts growing.
    grow.delayMs = (p.key - 1) * kStepMs;
    grow.onComplete = [weak = p.object, xs = p.xScale, ys = p.yScale] {
      if (auto o = weak.lock()) {
        platform::TweenOptions shrink;
        shrink.timeMs = kStepMs;
        platform::tweens().to(o, {.xScale = xs, .yScale = ys}, shrink);
      }
    };
    tweens.to(obj, {.xScale = p.xScale * 1.5, .yScale = p.yScale * 1.5}, grow);
  }
}

bool KeyPops::ended() const {
  // The last key starts at 13 × 80 = 1040 ms and needs 160 ms more, so a round lasts 1200 ms.
  return platform::loop().clock().millis() >= startedMs_ + kCycleMs;
}

}  // namespace bench
