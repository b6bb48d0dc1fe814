/*
 * Turns real time into game time by subtracting paused spans and adding skips.
 */
#include "platform/web/browser_clock.h"

namespace platform {

std::int64_t BrowserClock::millis() const {
  const std::int64_t now = pausedAt_ ? *pausedAt_ : real_->millis();
  return now - pausedMs_ + skippedMs_;
}

std::int64_t BrowserClock::wallSeconds() const {
  // Skips totalling 1999 ms add 1 here.
  return real_->wallSeconds() + skippedMs_ / 1000 + skippedWallSeconds_;
}

void BrowserClock::pause() {
  // A repeated pause keeps the first instant, so resume subtracts the whole span.
  if (!pausedAt_) pausedAt_ = real_->millis();
}

void BrowserClock::resume() {
  if (!pausedAt_) return;
  pausedMs_ += real_->millis() - *pausedAt_;
  pausedAt_.reset();
}

}  // namespace platform
