// The page at rest: its animation frames stopped. The browser calls the game once per animation
// frame (emscripten_set_main_loop); when nothing is due and no input came, the page stops those
// calls altogether, so a still page costs the tab nothing. It starts them again on the next
// event, or after a delay set when it rested (the next due timer, tween or texture release).
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class BrowserRest {
 public:
  BrowserRest() = default;
  BrowserRest(const BrowserRest&) = delete;
  BrowserRest& operator=(const BrowserRest&) = delete;
  ~BrowserRest();

  // Stops the animation frames until wake(), or until wakeInMs have passed (nothing: until
  // wake()). Resting again replaces the delay.
  void rest(std::optional<std::int64_t> wakeInMs);
  // Starts the animation frames again: the next one calls the game. Nothing while awake.
  void wake();
  bool resting() const { return resting_; }

 private:
  void cancelTimeout();

  bool resting_ = false;
  long timeout_ = 0;  // emscripten's id of the pending wake-up, 0 when none
};

}  // namespace platform
