// The answer grid's shake when a full grid is wrong: the cells (tiles, letters, the dash) move
// left and right a few times and come back, so that a player who cannot tell the red letters
// from the white ones still sees the grid was wrong. It runs in every build and whatever the
// sound switch says (the vibration, which the switch silences, is apart).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/lifetime.h"
#include "platform/tween.h"

class GridShake {
 public:
  static constexpr std::int64_t kStepMs = 45;
  // Where the parts go, one step after the other, relative to where they were.
  static constexpr std::array<double, 5> kOffsets{12, -12, 7, -7, 0};

  // Shakes the parts from where they are now; a shake under way is ended first (its parts go
  // home). Nothing runs once `owner` has gone.
  void start(const std::vector<std::shared_ptr<platform::DisplayObject>>& parts,
             platform::Watch owner);
  // Stops the shake and puts the parts back where it found them.
  void cancel();
  bool running() const { return !tweens_.empty(); }

 private:
  struct Part {
    std::weak_ptr<platform::DisplayObject> object;
    double home = 0;
  };
  void step(std::size_t index);

  std::vector<Part> parts_;
  std::vector<platform::TweenId> tweens_;
  platform::Watch owner_;
};
