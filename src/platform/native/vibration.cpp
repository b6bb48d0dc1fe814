/*
 * Turns a vibration request into a log record, a gamepad rumble and a deadline on the loop's
 * clock. The shake is not stored: its offset is computed from the deadline and the time passed in.
 */
#include "platform/native/vibration.h"

#include <cmath>

#include "platform/input/gamepad.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/services/service_log.h"

namespace platform {

void Vibration::vibrate() {
  const std::int64_t now = loop().clock().millis();
  serviceLog().record("vibrations", Json{{"timeMs", now}});
  // A request during a shake moves the deadline to 300 ms from now; the times do not add up.
  shakeUntilMs_ = now + kShakeMs;
  gamepads().rumble();
}

std::optional<Point> Vibration::shakeOffset(std::int64_t nowMs) const {
  if (!shakeUntilMs_ || nowMs >= *shakeUntilMs_) return std::nullopt;
  // Side to side, a full swing every 50 ms, dying away towards the end.
  const double left = static_cast<double>(*shakeUntilMs_ - nowMs) / kShakeMs;
  const double swing = std::sin(static_cast<double>(nowMs) * 2 * M_PI / 50.0);
  // With a deadline of 1162, time 1012 leaves half the strength and a swing of about 0.998, so the
  // offset is 3 pixels.
  return Point{std::round(kShakePixels * left * swing), 0};
}

Vibration& vibration() {
  static ProcessInstance<Vibration> instance("vibration", Layer::Platform, StateScope::Run,
                                             [](Vibration& v) { v.reset(); });
  return *instance;
}

}  // namespace platform
