/*
 * Two independent helpers: one tweens an object up from half its present scale, the other puts an
 * invisible sheet that catches touches under a popup's layout.
 */
#include "game/popups/popup_layout.h"

#include "common/cfg.h"
#include "common/log.h"
#include "platform/display/rect.h"
#include "platform/display_config.h"
#include "platform/input/touch_event.h"

namespace popup_layout {

platform::TweenId growIn(const std::shared_ptr<platform::DisplayObject>& obj, std::int64_t timeMs) {
  if (!obj) return {};
  platform::TweenValues half;
  // The present scale is the end value: an object at 0.8 starts at 0.4 and ends at 0.8. Called
  // during an earlier growth, it would end at the scale reached so far.
  half.xScale = obj->xScale * 0.5;
  half.yScale = obj->yScale * 0.5;
  platform::TweenOptions options;
  options.timeMs = timeMs;
  return platform::tweens().from(obj, half, options);
}

void closeOnAnyRelease(DlgScene& popup, std::function<void()> close) {
  LOG_ERROR(popup.sceneName, "has no btn_continue: a release anywhere closes it");
  const auto content = platform::displayConfig().content();
  auto sheet = std::make_shared<platform::Rect>(content.width, content.height);
  sheet->anchorX = 0;
  sheet->anchorY = 0;
  sheet->alpha = 0;  // unseen, but it takes the touches the layout leaves
  sheet->isHitTestable = true;
  sheet->onTouch = [close = std::move(close)](const platform::TouchEvent& touch) {
    // Each phase is consumed, but the popup closes only on the release.
    if (touch.ended()) close();
    return true;
  };
  // Below the layout, so that the popup's other buttons still work.
  popup.view->insert(0, sheet);
}

}  // namespace popup_layout
