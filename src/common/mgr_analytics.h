// Analytics: what players do goes to the analytics service as named events, each carrying how
// many whole days have passed since the first start ("firsttime") and how often the game has been
// opened ("opentimes"). Debug builds write events to the debug log instead; the simulator and
// builds with analytics off send nothing. Both facts are kept in the settings either way.
//
//   Json fields = {{"level", 3}, {"round", 25}};
//   mgr_analytics().logEvent("Complete", fields);   // fields now also hold days and opentimes
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/json.h"
#include "platform/loop.h"

class MgrAnalytics {
 public:
  // A return after more than this many seconds away counts as a new opening.
  static constexpr std::int64_t kNewOpeningAfterSeconds = 3600;

  // Once at start-up, after the settings: keeps "firsttime", counts this opening, and unless in
  // debug mode, with analytics off or on the simulator, starts the service and follows suspends
  // and resumes.
  void init();
  // One more opening ("opentimes"; a missing value or a record counts as none).
  void incOpenTime();
  // Adds days and opentimes to the caller's fields, then sends the event.
  void logEvent(std::string_view name, Json& fields);
  void logEvent(std::string_view name, Json&& fields = Json::object());
  // Suspend remembers the time; a resume more than an hour later is a new opening.
  void onSystemCall(platform::SystemEvent event);

  // Whole days since "firsttime", as of now.
  std::int64_t days() const;

 private:
  std::optional<std::int64_t> suspendedAt_;
  platform::ListenerId systemListener_;
};

// The process-wide analytics manager.
MgrAnalytics& mgr_analytics();
