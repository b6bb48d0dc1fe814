// The browser's clock: real time, moved ahead by whatever a script's `wait` asked for (a script
// in the page runs its frames at once instead of waiting them out) or by its time away (the wall
// clock alone), and standing still while the page is hidden, as the window's does while
// minimised.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace platform {

class BrowserClock final : public Clock {
 public:
  explicit BrowserClock(std::unique_ptr<Clock> real = std::make_unique<RealClock>())
      : real_(std::move(real)) {}
  std::int64_t millis() const override;
  std::int64_t wallSeconds() const override;

  // Moves the clock (and the wall clock with it) ahead by ms at once.
  void skip(std::int64_t ms) { skippedMs_ += ms > 0 ? ms : 0; }
  // Moves the wall clock alone ahead (time spent away from the page).
  void skipWall(std::int64_t seconds) { skippedWallSeconds_ += seconds > 0 ? seconds : 0; }
  void pause();
  void resume();

 private:
  std::unique_ptr<Clock> real_;
  std::int64_t skippedMs_ = 0;
  std::int64_t skippedWallSeconds_ = 0;
  std::int64_t pausedMs_ = 0;
  std::optional<std::int64_t> pausedAt_;
};

}  // namespace platform
