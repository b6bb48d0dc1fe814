// Local notifications: a text and a sound scheduled some time ahead, and cancelling all of them.
// A phone shows them even while the game is closed; on the desktop they come due only while the
// game runs. Every request and every notification shown is recorded in serviceLog() under
// "notifications", so tests and scripts can see what was asked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/lifetime.h"

namespace platform {

struct NotificationId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend auto operator<=>(NotificationId, NotificationId) = default;
};

struct Notification {
  NotificationId id;
  double delaySeconds = 0;
  std::string text;
  std::string sound;       // a sound file name ("alarm.caf"); empty for the default sound
  std::int64_t dueMs = 0;  // on the loop's clock
};

class Notifications {
 public:
  using Presenter = std::function<void(const Notification&)>;

  // Schedules a notification after delaySeconds on the loop's clock. Records
  // {"action": "schedule", "id", "delay", "text", "sound"}.
  NotificationId schedule(double delaySeconds, std::string text, std::string sound);
  // Cancels every pending notification. Records {"action": "cancelAll", "cancelled": count}.
  void cancelAll();

  // Pending notifications, earliest scheduled first.
  std::vector<Notification> pending() const;

  // Who shows a notification that comes due (the engine draws a toast). It is called on the tick
  // after the one the notification came due in; without a presenter the notification is only
  // recorded, as {"action": "shown", "id", "text", "sound"}.
  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  // Forgets every pending notification without recording anything (a fresh run).
  void clear();

 private:
  struct Pending {
    Notification notification;
    LifetimeToken token;  // expires when cancelled, so a late timer finds nothing
  };
  void comeDue(NotificationId id);

  std::map<NotificationId, Pending> pending_;
  Presenter presenter_;
  std::uint64_t nextId_ = 1;
  LifetimeToken alive_;  // a presentation posted before this object went away does nothing
};

// The process-wide notifications.
Notifications& notifications();

}  // namespace platform
