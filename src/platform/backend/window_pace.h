// When the window's next frame falls. Frames keep the loop's 30 fps grid of the clock: a frame
// for a due timer or a running tween falls on the first grid step at or after it is due, at most
// one frame to a step. A window at rest draws no frames at all; it sleeps in the event wait until
// the next due work or the next event. An event (a key, the mouse) gets its frame at once, unless
// the current step already had one, so input waits at most a step. A planned frame keeps its
// time however late the wait for it wakes.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class FramePace {
 public:
  // The grid step a clock time falls in (30 to a second).
  static std::int64_t stepOf(std::int64_t ms);
  // The clock time a grid step begins.
  static std::int64_t stepStart(std::int64_t step);

  // The clock time of the next frame, given the time the loop's next work is due (nothing: no
  // work is due) and whether events came in since the last frame; nothing when the window may
  // sleep until an event.
  std::optional<std::int64_t> nextFrameMs(std::int64_t nowMs, std::optional<std::int64_t> dueMs,
                                          bool eventsWaiting) const;
  // Plans the next frame (nextFrameMs), or brings the planned one forward, and gives its time.
  // A plan is kept until its frame is drawn: work due now gets the next grid step, so asking
  // again on waking a millisecond after that step began would put it a step further each time.
  std::optional<std::int64_t> plan(std::int64_t nowMs, std::optional<std::int64_t> dueMs,
                                   bool eventsWaiting);
  // Whether the planned frame's time has come.
  bool due(std::int64_t nowMs) const { return planned_ && *planned_ <= nowMs; }
  // Drops the plan (nothing may be drawn meanwhile: a minimised window, a hidden page).
  void forget() { planned_.reset(); }
  // A frame was drawn at this clock time.
  void framed(std::int64_t nowMs) {
    lastStep_ = stepOf(nowMs);
    planned_.reset();
  }

 private:
  std::optional<std::int64_t> lastStep_;
  std::optional<std::int64_t> planned_;
};

}  // namespace platform
