/*
 * While paused, millis() stands at pausedAt_; resume() adds the gap to pausedMs_, so the reading
 * continues without a jump.
 */
#include "platform/backend/window_clock.h"

namespace platform {

std::int64_t WindowClock::millis() const {
  return (pausedAt_ ? *pausedAt_ : real_->millis()) - pausedMs_;
}

void WindowClock::pause() {
  if (!pausedAt_) pausedAt_ = real_->millis();
}

void WindowClock::resume() {
  if (!pausedAt_) return;
  pausedMs_ += real_->millis() - *pausedAt_;
  pausedAt_.reset();
}

}  // namespace platform
