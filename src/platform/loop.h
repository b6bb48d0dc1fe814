// The single event thread. One tick is one frame (30 a second): posted callbacks (network and
// service completions) first, then due timers, then frame listeners (tweens, overlays, drawing).
// Nothing locks; a callback never runs inside the call that scheduled it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/timer.h"

namespace platform {

enum class SystemEvent { Start, Exit, Suspend, Resume };
std::string_view systemEventName(SystemEvent event);  // "applicationStart", ...

struct ListenerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

class Loop {
 public:
  static constexpr int kFramesPerSecond = 30;
  static constexpr double kFrameMs = 1000.0 / kFramesPerSecond;

  // Starts on a manual clock; backends install the clock they run on.
  Loop();

  // Replaces the clock and forgets every timer, posted callback and listener (a fresh run).
  void reset(std::unique_ptr<Clock> clock);
  Clock& clock() { return *clock_; }
  // The manual clock when one is installed (tests, scripts), otherwise nothing.
  ManualClock* manualClock();
  Timers& timers() { return *timers_; }

  // Runs fn at the start of the next tick, after callbacks posted before it.
  void post(std::function<void()> fn);
  // Called on every post: a backend that rests between frames without a wait of its own to wake
  // it (the browser's) wakes for work posted from outside a tick. A fresh run has none.
  void setWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Called once per tick with the milliseconds since the previous tick. `wantsFrames` tells
  // whether the listener has work on the coming ticks (a tween running, a transfer in flight);
  // without it the listener always has, and the window never rests while it is registered.
  ListenerId onFrame(std::function<void(double dtMs)> fn, std::function<bool()> wantsFrames = {});
  ListenerId onSystem(std::function<void(SystemEvent)> fn);
  void removeListener(ListenerId id);

  // Delivers a lifecycle event to the system listeners, in the order they were added.
  void emitSystem(SystemEvent event);

  // The clock time from which a tick has work: now while a callback is posted or a frame
  // listener wants frames, else when the earliest timer is due; nothing when only an outside
  // event (input, a window event) can bring work. A backend may skip the ticks before it.
  std::optional<std::int64_t> nextDueMs() const;

  // One frame at the clock's current time.
  void tick();
  std::uint64_t frameCount() const { return frames_; }

  // Moves a manual clock forward by ms, ticking at 30 frames a second on the way.
  void advance(std::int64_t ms);

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  template <typename Fn>
  struct Listener {
    ListenerId id;
    Fn fn;
    bool removed = false;
    std::function<bool()> wantsFrames;  // frame listeners only; empty: always
  };

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Timers> timers_;
  std::vector<std::function<void()>> posted_;
  std::function<void()> wake_;
  std::vector<Listener<std::function<void(double)>>> frameListeners_;
  std::vector<Listener<std::function<void(SystemEvent)>>> systemListeners_;
  std::uint64_t nextListener_ = 1;
  std::uint64_t frames_ = 0;
  std::int64_t lastTickMs_ = 0;
  bool quitRequested_ = false;
};

// The process-wide loop.
Loop& loop();

}  // namespace platform
