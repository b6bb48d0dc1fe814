// The single time source. Nothing else reads the system clocks: the window backend runs on the
// real clock, tests and scripts on a manual one that moves only when told.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>

namespace platform {

// The time delayMs (0 or more) after timeMs, held at the end of time instead of wrapping round:
// a delay of "never" stays never.
inline std::int64_t laterBy(std::int64_t timeMs, std::int64_t delayMs) {
  constexpr std::int64_t kEnd = std::numeric_limits<std::int64_t>::max();
  return delayMs > kEnd - timeMs ? kEnd : timeMs + delayMs;
}

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock was made (monotonic).
  virtual std::int64_t millis() const = 0;
  // Wall-clock time in whole seconds since the Unix epoch.
  virtual std::int64_t wallSeconds() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  std::int64_t millis() const override;
  std::int64_t wallSeconds() const override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock for tests and scripts. Wall time starts at a fixed date and follows millis, except
// where advanceWall moves it alone (time passing while the application is suspended).
class ManualClock final : public Clock {
 public:
  static constexpr std::int64_t kDefaultWallStart = 1'798'761'600;  // 2027-01-01 00:00:00 UTC

  explicit ManualClock(std::int64_t wallStart = kDefaultWallStart) : wallStart_(wallStart) {}
  std::int64_t millis() const override { return millis_; }
  std::int64_t wallSeconds() const override { return wallStart_ + wallOffset_ + millis_ / 1000; }

  void advance(std::int64_t ms) { millis_ += ms; }
  void advanceWall(std::int64_t seconds) { wallOffset_ += seconds; }

 private:
  std::int64_t millis_ = 0;
  std::int64_t wallStart_;
  std::int64_t wallOffset_ = 0;
};

}  // namespace platform
