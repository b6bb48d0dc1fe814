#include "platform/backend/engine.h"

#include "platform/device.h"
#include "platform/display_config.h"
#include "platform/input/key_router.h"
#include "platform/loop.h"
#include "platform/native/native_views.h"
#include "platform/process_state.h"
#include "platform/services/ads.h"
#include "platform/tween.h"

namespace platform {

void startEngine(std::unique_ptr<Clock> clock) {
  resetRunState();
  loop().reset(std::move(clock));
  tweens().step(loop().clock().millis());  // drops the cancelled ones
  tweens().attach(loop());
  const auto& profile = device().profile();
  displayConfig().configureForScreen(profile.screenWidth, profile.screenHeight);
  attachNativeViews(loop());
  // A full-screen ad page takes the keys before anything below it.
  keys().nativePage = [](const KeyPress& key) { return ads().takeKey(key); };
}

}  // namespace platform
