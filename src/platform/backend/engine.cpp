#include "platform/backend/engine.h"

#include <SDL.h>

#include "platform/audio.h"
#include "platform/bmfont_text.h"
#include "platform/device.h"
#include "platform/diagnostics.h"
#include "platform/display/bitmap.h"
#include "platform/display/font_library.h"
#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/input/input.h"
#include "platform/input/key_router.h"
#include "platform/input/keyboard.h"
#include "platform/loop.h"
#include "platform/native/activity_indicator.h"
#include "platform/native/alert.h"
#include "platform/native/native_layer.h"
#include "platform/native/native_views.h"
#include "platform/native/vibration.h"
#include "platform/net.h"
#include "platform/notify.h"
#include "platform/random.h"
#include "platform/render/screen.h"
#include "platform/scene.h"
#include "platform/services/ads.h"
#include "platform/services/ads_client.h"
#include "platform/services/analytics.h"
#include "platform/services/composers.h"
#include "platform/services/facebook.h"
#include "platform/services/instagram.h"
#include "platform/services/service_log.h"
#include "platform/testing/script.h"
#include "platform/testing/state_dump.h"
#include "platform/tween.h"

namespace platform {

void startEngine(std::unique_ptr<Clock> clock) {
  scenes().reset();
  tweens().cancelAll();
  input().reset();
  keyboard().clear();
  alerts().clear();
  activityIndicator().hide();
  vibration().reset();
  stage().removeAll();
  nativeLayer().removeAll();
  serviceLog().clear();
  audio().reset();
  ads().reset();
  adsClient().reset();
  analytics().reset();
  loop().reset(std::move(clock));
  tweens().step(loop().clock().millis());  // drops the cancelled ones
  tweens().attach(loop());
  const auto& profile = device().profile();
  displayConfig().configureForScreen(profile.screenWidth, profile.screenHeight);
  attachNativeViews(loop());
  keys().nativePage = [](const KeyPress& key) { return ads().takeKey(key); };
}

void resetPlatform() {
  // The network first: no transfer may complete into what is reset below.
  net().reset();
  notifications() = Notifications();
  facebook().reset();
  instagram().reset();
  twitterComposer().script().clear();
  files() = Files();
  device() = Device();
  displayConfig() = DisplayConfig();
  random() = Random();
  fonts().reset();
  bitmaps() = BitmapCache();
  bitmapFonts().clear();
  // The screen stays attached to the renderer of whoever drives the run (a test's driver).
  screen().background = Screen().background;
  stateDump().reset();
  scriptCommands() = ScriptCommands();
  keys() = KeyRouter();
  setDiagnosticSink({});
  // A headless driver forces SDL's dummy drivers for the whole process; a window opened later
  // must get the real ones again.
  SDL_ResetHints();
  startEngine(std::make_unique<ManualClock>());
}

}  // namespace platform
