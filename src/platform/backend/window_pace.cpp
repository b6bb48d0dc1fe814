#include "platform/backend/window_pace.h"

#include <algorithm>

#include "platform/loop.h"

namespace platform {

std::int64_t FramePace::stepOf(std::int64_t ms) {
  return ms * Loop::kFramesPerSecond / 1000;
}

std::int64_t FramePace::stepStart(std::int64_t step) {
  // The first millisecond whose step is `step` (33 or 34 ms apart, 30 to a second).
  return (step * 1000 + Loop::kFramesPerSecond - 1) / Loop::kFramesPerSecond;
}

std::optional<std::int64_t> FramePace::nextFrameMs(std::int64_t nowMs,
                                                   std::optional<std::int64_t> dueMs,
                                                   bool eventsWaiting) const {
  const std::int64_t firstFree = lastStep_ ? *lastStep_ + 1 : stepOf(nowMs);
  std::optional<std::int64_t> at;
  if (eventsWaiting) at = std::max(nowMs, stepStart(firstFree));
  if (dueMs) {
    // The first step that begins at or after the work is due, and has had no frame yet.
    std::int64_t step = stepOf(*dueMs);
    if (stepStart(step) < *dueMs) ++step;
    const std::int64_t gridded = stepStart(std::max(step, firstFree));
    at = at ? std::min(*at, gridded) : gridded;
  }
  return at;
}

std::optional<std::int64_t> FramePace::plan(std::int64_t nowMs, std::optional<std::int64_t> dueMs,
                                            bool eventsWaiting) {
  const auto at = nextFrameMs(nowMs, dueMs, eventsWaiting);
  if (at && (!planned_ || *at < *planned_)) planned_ = at;
  return planned_;
}

}  // namespace platform
