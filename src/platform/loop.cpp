/*
 * Queues callbacks and keeps listeners, then runs them on each tick against the installed clock.
 * Removing a listener only marks it; the end of a notification pass erases it, so the list never
 * shrinks under the loop walking it. With a manual clock, advance calls tick at every frame
 * boundary it crosses.
 */
#include "platform/loop.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/process_state.h"

namespace platform {

std::string_view systemEventName(SystemEvent event) {
  switch (event) {
    case SystemEvent::Start:
      return "applicationStart";
    case SystemEvent::Exit:
      return "applicationExit";
    case SystemEvent::Suspend:
      return "applicationSuspend";
    case SystemEvent::Resume:
      return "applicationResume";
  }
  return "unknown";
}

Loop::Loop() {
  reset(std::make_unique<ManualClock>());
}

// Listener numbering carries on across a reset, so an id kept from the earlier run cannot remove a
// listener added later. The first tick measures its elapsed time from here.
void Loop::reset(std::unique_ptr<Clock> clock) {
  clock_ = std::move(clock);
  timers_ = std::make_unique<Timers>(*clock_);
  posted_.clear();
  wake_ = nullptr;
  frameListeners_.clear();
  systemListeners_.clear();
  frames_ = 0;
  lastTickMs_ = clock_->millis();
  quitRequested_ = false;
}

ManualClock* Loop::manualClock() {
  return dynamic_cast<ManualClock*>(clock_.get());
}

void Loop::post(std::function<void()> fn) {
  posted_.push_back(std::move(fn));
  // The callback is queued first, so a wake that asks nextDueMs already gets the current time.
  if (wake_) wake_();
}

ListenerId Loop::onFrame(std::function<void(double)> fn, std::function<bool()> wantsFrames) {
  const ListenerId id{nextListener_++};
  frameListeners_.push_back({id, std::move(fn), false, std::move(wantsFrames)});
  return id;
}

ListenerId Loop::onSystem(std::function<void(SystemEvent)> fn) {
  const ListenerId id{nextListener_++};
  systemListeners_.push_back({id, std::move(fn)});
  return id;
}

void Loop::removeListener(ListenerId id) {
  for (auto& l : frameListeners_) l.removed = l.removed || l.id == id;
  for (auto& l : systemListeners_) l.removed = l.removed || l.id == id;
}

namespace {
// Calls every live listener that existed when the pass began, then drops the removed ones.
template <typename List, typename... Args>
void notifyAll(List& listeners, Args... args) {
  // The count is fixed here, so a listener added during the pass waits for the next one.
  const std::size_t count = listeners.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners[i].removed) continue;
    auto fn = listeners[i].fn;  // the vector may grow while fn runs
    fn(args...);
  }
  std::erase_if(listeners, [](const auto& l) { return l.removed; });
}
}  // namespace

void Loop::emitSystem(SystemEvent event) {
  notifyAll(systemListeners_, event);
}

std::optional<std::int64_t> Loop::nextDueMs() const {
  const std::int64_t now = clock_->millis();
  if (!posted_.empty()) return now;
  for (const auto& l : frameListeners_) {
    if (!l.removed && (!l.wantsFrames || l.wantsFrames())) return now;
  }
  // An overdue timer counts as due now, never as a time in the past.
  if (const auto in = timers_->nextDueIn()) return now + std::max<std::int64_t>(*in, 0);
  return std::nullopt;
}

void Loop::tick() {
  const std::int64_t now = clock_->millis();
  const double dt = static_cast<double>(now - lastTickMs_);
  lastTickMs_ = now;
  ++frames_;

  std::vector<std::function<void()>> posted;
  // Swapping leaves posted_ empty, so a callback that posts again is held for the next tick
  // instead of extending this loop.
  posted.swap(posted_);
  for (auto& fn : posted) fn();
  timers_->runDue();
  notifyAll(frameListeners_, dt);
}

void Loop::advance(std::int64_t ms) {
  ManualClock* manual = manualClock();
  if (manual == nullptr || ms <= 0) return;
  const std::int64_t end = manual->millis() + ms;
  for (;;) {
    // Frames fall on a fixed 30 fps grid of the clock (33 or 34 ms apart, 30 to a second).
    const std::int64_t now = manual->millis();
    // Rounding down can give the boundary the clock already stands on: at 33, k is 1 and the
    // boundary 33 again, so the next k gives 66. From 0 the ticks fall at 33, 66 and 100.
    std::int64_t k = now * kFramesPerSecond / 1000 + 1;
    std::int64_t boundary = k * 1000 / kFramesPerSecond;
    if (boundary <= now) boundary = (k + 1) * 1000 / kFramesPerSecond;
    if (boundary > end) break;
    manual->advance(boundary - now);
    tick();
  }
  // The rest passes without a tick: advancing 50 from 0 ticks at 33 and stops at 50, and the next
  // tick is at 66.
  manual->advance(end - manual->millis());
}

Loop& loop() {
  static ProcessInstance<Loop> instance("loop", Layer::Platform, StateScope::Run,
                                        [](Loop& l) { l.reset(std::make_unique<ManualClock>()); });
  return *instance;
}

}  // namespace platform
