// The window's clock: real time that stands still while the application is suspended (the
// window minimised), as a phone's does, so that timers and tweens take up where they were
// instead of firing all at once on the return. Wall-clock time runs on regardless.
#pragma once

#include <memory>
#include <optional>

#include "platform/clock.h"

namespace platform {

class WindowClock final : public Clock {
 public:
  // Runs on the real clock, or on the one given (tests).
  explicit WindowClock(std::unique_ptr<Clock> base = std::make_unique<RealClock>())
      : real_(std::move(base)) {}
  std::int64_t millis() const override;
  std::int64_t wallSeconds() const override { return real_->wallSeconds(); }

  void pause();
  void resume();

 private:
  std::unique_ptr<Clock> real_;
  std::int64_t pausedMs_ = 0;
  std::optional<std::int64_t> pausedAt_;
};

}  // namespace platform
