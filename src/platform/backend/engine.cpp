#include "platform/backend/engine.h"

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/loop.h"
#include "platform/native/activity_indicator.h"
#include "platform/native/alert.h"
#include "platform/native/native_layer.h"
#include "platform/native/native_views.h"
#include "platform/native/vibration.h"
#include "platform/scene.h"
#include "platform/services/ads.h"
#include "platform/services/ads_client.h"
#include "platform/services/analytics.h"
#include "platform/services/service_log.h"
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
}

}  // namespace platform
