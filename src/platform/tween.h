// Tweens of a display object's x, y, xScale, yScale, rotation and alpha on the loop's clock.
// A tween is time-keeping plus applying values: each frame it computes its progress from the
// clock, remaps it with its easing and sets the properties it names; the others are untouched.
//
// A tween whose object was destroyed, taken out of its parent or taken off the display with a
// group it sits in does nothing more: it is dropped without completing. onComplete runs on the
// frame that reaches the end, never inside to()/from().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween_easing.h"

namespace platform {

class DisplayObject;
class Loop;

// Identifies one tween; 0 is never issued.
struct TweenId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

// The values a tween moves to (to) or from (from); absent ones stay as they are.
struct TweenValues {
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> xScale;
  std::optional<double> yScale;
  std::optional<double> rotation;
  std::optional<double> alpha;
};

struct TweenOptions {
  static constexpr std::int64_t kDefaultTimeMs = 500;

  std::int64_t timeMs = kDefaultTimeMs;
  std::int64_t delayMs = 0;
  Easing easing = defaultEasing;
  std::function<void()> onComplete;
};

class Tweens {
 public:
  // Moves the object from its values when the tween starts (after the delay) to `values`.
  TweenId to(const std::shared_ptr<DisplayObject>& obj, const TweenValues& values,
             TweenOptions options = {});
  // Sets the object to `values` at once and moves it back to the values it had before.
  TweenId from(const std::shared_ptr<DisplayObject>& obj, const TweenValues& values,
               TweenOptions options = {});

  // Stops a tween where it is, without completing. False when it had ended or was cancelled.
  bool cancel(TweenId id);
  // Stops every tween of the object; gives how many were running.
  int cancelAll(const DisplayObject& obj);
  void cancelAll();
  bool running(TweenId id) const;
  std::size_t runningCount() const;

  // Advances every tween to the clock time nowMs. The loop calls it once per frame.
  void step(std::int64_t nowMs);
  // Steps on every frame of that loop (from now on, and after the loop is reset, call again).
  void attach(Loop& loop);

 private:
  struct Tween {
    TweenId id;
    std::weak_ptr<DisplayObject> object;
    bool hadParent = false;
    bool wasOnDisplay = false;
    TweenValues target;
    TweenValues start;  // taken when the delay has passed
    bool started = false;
    std::int64_t beginMs = 0;
    TweenOptions options;
    bool cancelled = false;
  };
  TweenId add(const std::shared_ptr<DisplayObject>& obj, TweenValues target, TweenOptions options);
  static bool advance(Tween& tween, DisplayObject& obj, std::int64_t nowMs);

  std::vector<Tween> tweens_;
  std::uint64_t nextId_ = 1;
};

// The process-wide tweens, stepped by platform::loop().
Tweens& tweens();

}  // namespace platform
