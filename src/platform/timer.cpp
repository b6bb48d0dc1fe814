/*
 * Keeps timers in one unsorted list and fires the due ones whenever runDue is called; nothing
 * fires between calls, so nextDueIn tells a caller how long it can wait. The public overloads all
 * go through add, which issues an id and turns the delay into an absolute due time on the clock.
 * Cancelling and finishing only set a flag that the queries skip, and runDue erases flagged
 * entries at its end.
 */
#include "platform/timer.h"

#include <algorithm>

#include "platform/clock.h"

namespace platform {

TimerId Timers::after(std::int64_t delayMs, std::function<void()> fn) {
  return add(
      delayMs, [fn = std::move(fn)](int) { fn(); }, 1, {}, false);
}

TimerId Timers::every(std::int64_t delayMs, Callback fn, int iterations) {
  return add(delayMs, std::move(fn), iterations, {}, false);
}

TimerId Timers::after(std::int64_t delayMs, std::function<void()> fn,
                      std::weak_ptr<const void> owner) {
  return add(
      delayMs, [fn = std::move(fn)](int) { fn(); }, 1, std::move(owner), true);
}

TimerId Timers::every(std::int64_t delayMs, Callback fn, int iterations,
                      std::weak_ptr<const void> owner) {
  return add(delayMs, std::move(fn), iterations, std::move(owner), true);
}

// An empty weak_ptr also reports itself as expired, so `guarded` is what tells a timer without an
// owner from one whose owner is gone.
TimerId Timers::add(std::int64_t delayMs, Callback fn, int iterations,
                    std::weak_ptr<const void> owner, bool guarded) {
  const TimerId id{nextId_++};
  // A negative delay counts as zero. Below, a negative iteration count becomes 0, which is
  // kForever.
  const std::int64_t period = std::max<std::int64_t>(delayMs, 0);
  entries_.push_back(Entry{id, laterBy(clock_->millis(), period), period, std::max(iterations, 0),
                           0, std::move(fn), std::move(owner), guarded});
  return id;
}

bool Timers::cancel(TimerId id) {
  for (auto& entry : entries_) {
    if (entry.id == id && !entry.cancelled) {
      entry.cancelled = true;
      return true;
    }
  }
  return false;
}

void Timers::cancelAll() {
  for (auto& entry : entries_) entry.cancelled = true;
}

bool Timers::pending(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && !e.cancelled; });
}

std::size_t Timers::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

std::optional<std::int64_t> Timers::nextDueIn() const {
  std::optional<std::int64_t> earliest;
  for (const auto& entry : entries_) {
    if (entry.cancelled) continue;
    if (!earliest || entry.dueMs < *earliest) earliest = entry.dueMs;
  }
  if (!earliest) return std::nullopt;
  // An overdue timer gives 0, not a negative wait.
  return std::max<std::int64_t>(*earliest - clock_->millis(), 0);
}

void Timers::runDue() {
  const std::int64_t now = clock_->millis();
  // Only timers that existed when this pass began may fire in it.
  const std::uint64_t newestAtStart = nextId_ - 1;
  // The loop ends because each round either cancels the chosen entry or moves its due time past
  // `now`: at 135, a repeating timer is next due at 136 or later, even with period 0.
  for (;;) {
    // Entries may be appended by callbacks, so look them up by index each time.
    std::size_t best = entries_.size();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.cancelled || e.dueMs > now || e.id.value > newestAtStart) continue;
      if (best == entries_.size() || e.dueMs < entries_[best].dueMs ||
          (e.dueMs == entries_[best].dueMs && e.id.value < entries_[best].id.value)) {
        best = i;
      }
    }
    if (best == entries_.size()) break;

    Entry& entry = entries_[best];
    // Asked right before firing, since an earlier callback of this pass may have released the
    // owner.
    if (entry.guarded && entry.owner.expired()) {
      entry.cancelled = true;
      continue;
    }
    const int count = ++entry.fired;
    const bool last = entry.iterations != kForever && count >= entry.iterations;
    if (last) {
      // Marked before the callback runs, so during its last firing a timer is no longer pending
      // and cancel gives false.
      entry.cancelled = true;
    } else {
      // A repeating timer that fell far behind fires once per pass, not in a burst.
      entry.dueMs =
          std::max(laterBy(entry.dueMs, std::max<std::int64_t>(entry.periodMs, 1)), now + 1);
    }
    Callback fn = last ? std::move(entry.fn) : entry.fn;  // the entry may move when fn adds timers
    fn(count);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace platform
