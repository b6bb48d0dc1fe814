/*
 * Keeps the scheduled notifications in a map and gives each a timer on the loop. When the timer
 * fires, comeDue takes the entry out, records it and posts the presenter call to the loop. Two
 * kinds of token guard the callbacks: one per entry for its timer, and alive_ for a posted
 * presentation.
 */
#include "platform/notify.h"

#include <algorithm>
#include <cmath>

#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/services/service_log.h"

namespace platform {

namespace {
constexpr std::string_view kLogKind = "notifications";
// Longer delays are held here (some 30,000 years), so the due time stays a whole number of
// milliseconds on the clock instead of wrapping round to "now".
constexpr double kMaxDelaySeconds = 1e12;
}  // namespace

NotificationId Notifications::schedule(double delaySeconds, std::string text, std::string sound) {
  // NaN needs its own test, since it compares false with everything and would pass the check for
  // negative delays.
  if (std::isnan(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
  delaySeconds = std::min(delaySeconds, kMaxDelaySeconds);
  const NotificationId id{nextId_++};
  // Rounded to the nearest millisecond: 1.5 seconds gives 1500, and the longest delay gives 1e15,
  // well within 64 bits.
  const auto delayMs = static_cast<std::int64_t>(std::llround(delaySeconds * 1000));
  Pending entry{
      {id, delaySeconds, std::move(text), std::move(sound), loop().clock().millis() + delayMs},
      LifetimeToken()};
  serviceLog().record(kLogKind, {{"action", "schedule"},
                                 {"id", id.value},
                                 {"delay", delaySeconds},
                                 {"text", entry.notification.text},
                                 {"sound", entry.notification.sound}});
  loop().timers().after(
      delayMs, [this, id] { comeDue(id); }, entry.token.watch());
  pending_.emplace(id, std::move(entry));
  return id;
}

void Notifications::cancelAll() {
  // Recorded before clear, while the map still holds the number being cancelled.
  serviceLog().record(kLogKind, {{"action", "cancelAll"}, {"cancelled", pending_.size()}});
  clear();
}

void Notifications::clear() {
  for (auto& [id, entry] : pending_) entry.token.expire();
  pending_.clear();
}

std::vector<Notification> Notifications::pending() const {
  std::vector<Notification> out;
  // The map is ordered by id, and ids only count up, so this is the order of scheduling and not of
  // due times.
  for (const auto& [id, entry] : pending_) out.push_back(entry.notification);
  return out;
}

void Notifications::comeDue(NotificationId id) {
  const auto it = pending_.find(id);
  if (it == pending_.end()) return;
  Notification shown = std::move(it->second.notification);
  pending_.erase(it);
  serviceLog().record(
      kLogKind,
      {{"action", "shown"}, {"id", shown.id.value}, {"text", shown.text}, {"sound", shown.sound}});
  // The entry is already gone, so the callback carries its own copy. presenter_ is read when the
  // callback runs, so a presenter set in between is used.
  loop().post([this, watch = alive_.watch(), shown = std::move(shown)] {
    if (!watch.expired() && presenter_) presenter_(shown);
  });
}

Notifications& notifications() {
  static ProcessInstance<Notifications> instance("notifications");
  return *instance;
}

}  // namespace platform
