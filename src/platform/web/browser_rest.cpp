/*
 * Pauses and resumes emscripten's main loop, keeping at most one pending browser timeout, which
 * leads back to wake().
 */
#include "platform/web/browser_rest.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

void wakeAfterDelay(void* rest) {
  static_cast<BrowserRest*>(rest)->wake();
}

}  // namespace

// The timeout was given this object's bare address, so it must not fire once the object is gone.
BrowserRest::~BrowserRest() {
  cancelTimeout();
}

void BrowserRest::rest(std::optional<std::int64_t> wakeInMs) {
  cancelTimeout();
  // Resting again while at rest only swaps the timeout.
  if (!resting_) emscripten_pause_main_loop();
  resting_ = true;
  if (!wakeInMs) return;
  // setTimeout holds 32-bit delays: a longer rest wakes early and rests again.
  const auto delay = std::clamp<std::int64_t>(*wakeInMs, 0, std::numeric_limits<int>::max());
  timeout_ = emscripten_set_timeout(wakeAfterDelay, static_cast<double>(delay), this);
}

void BrowserRest::wake() {
  cancelTimeout();
  if (!resting_) return;
  resting_ = false;
  emscripten_resume_main_loop();
}

void BrowserRest::cancelTimeout() {
  if (timeout_ != 0) emscripten_clear_timeout(timeout_);
  timeout_ = 0;
}

}  // namespace platform
