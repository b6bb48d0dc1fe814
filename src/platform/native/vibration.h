// Device vibration. The desktop has no motor: each request is recorded in the service log
// ("vibrations") and the window shakes briefly instead.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/display/geometry.h"

namespace platform {

class Vibration {
 public:
  static constexpr std::int64_t kShakeMs = 300;
  static constexpr double kShakePixels = 6;

  // Vibrates once.
  void vibrate();
  // How far the window stands from its place at clock time nowMs while it shakes, else nothing.
  std::optional<Point> shakeOffset(std::int64_t nowMs) const;
  void reset() { shakeUntilMs_.reset(); }

 private:
  std::optional<std::int64_t> shakeUntilMs_;
};

// The process-wide vibration.
Vibration& vibration();
// Shorthand for vibration().vibrate().
inline void vibrate() {
  vibration().vibrate();
}

}  // namespace platform
