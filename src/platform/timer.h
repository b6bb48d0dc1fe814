// One-shot and repeating timers on the loop's clock. Cancelling only marks the timer; a timer
// added by a callback runs no earlier than the next call of runDue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Clock;

// Identifies one timer; 0 is never issued.
struct TimerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TimerId, TimerId) = default;
};

class Timers {
 public:
  using Callback = std::function<void(int count)>;  // count: 1 for the first firing, then 2, ...
  static constexpr int kForever = 0;

  explicit Timers(const Clock& clock) : clock_(&clock) {}

  // Runs fn once after delayMs.
  TimerId after(std::int64_t delayMs, std::function<void()> fn);
  // Runs fn every delayMs, `iterations` times (kForever: until cancelled).
  TimerId every(std::int64_t delayMs, Callback fn, int iterations = kForever);
  // As above, but a no-op (and cancelled) once the owner behind `owner` is gone.
  TimerId after(std::int64_t delayMs, std::function<void()> fn, std::weak_ptr<const void> owner);
  TimerId every(std::int64_t delayMs, Callback fn, int iterations, std::weak_ptr<const void> owner);

  // Stops a pending timer. Gives false when it had already finished or was cancelled.
  bool cancel(TimerId id);
  void cancelAll();
  bool pending(TimerId id) const;
  std::size_t pendingCount() const;
  // Milliseconds until the earliest pending timer is due, or nothing when none is pending.
  std::optional<std::int64_t> nextDueIn() const;

  // Fires every timer due at the clock's current time, earliest first (ties in creation order).
  void runDue();

 private:
  struct Entry {
    TimerId id;
    std::int64_t dueMs;
    std::int64_t periodMs;
    int iterations;  // kForever or the number still to fire
    int fired = 0;
    Callback fn;
    std::weak_ptr<const void> owner;
    bool guarded = false;
    bool cancelled = false;
  };
  TimerId add(std::int64_t delayMs, Callback fn, int iterations, std::weak_ptr<const void> owner,
              bool guarded);

  const Clock* clock_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
