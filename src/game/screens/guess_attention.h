// The hint buttons' attention animation: every 10 s a "pop" sound, then the buttons shake one
// after the other, each 50 units out along one axis and back, 70 ms per move.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/lifetime.h"
#include "platform/timer.h"

class AttentionAnimation {
 public:
  static constexpr std::int64_t kPeriodMs = 10000;
  static constexpr std::int64_t kMoveMs = 70;
  static constexpr double kOffset = 50;

  struct Target {
    std::weak_ptr<platform::DisplayObject> button;
    double home = 0;                // its position on the shaken axis when the animation began
    std::function<bool()> leftOut;  // asked at each firing; true skips the button then
  };

  // Stops a running animation, then fires every 10 s without end (first after 10 s). `offset` is
  // how far a shake goes (negative: left or up); `vertical` shakes y instead of x.
  void start(std::vector<Target> targets, bool vertical, double offset, platform::Watch owner);
  // Cancels the repeating timer; shakes already under way finish.
  void stop();
  bool running() const;

 private:
  // What one animation shakes; firings share it, so a restart does not disturb a shake under way.
  struct Shake {
    std::vector<Target> targets;
    bool vertical = false;
    double offset = 0;
    platform::Watch owner;
  };
  static void shakeFrom(const std::shared_ptr<const Shake>& shake, std::size_t index);

  platform::TimerId timer_;
};
