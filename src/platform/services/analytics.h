// The analytics service stand-in. Started once with the application key, it takes events made of
// a name and a flat record of texts, numbers and booleans. On the desktop each event is appended
// as one JSON line to "analytics.jsonl" in the documents folder (what a real service would
// transmit) and recorded under "events" as {"name", "fields"}; an events file that cannot take
// them (a FIFO, a folder) is said once and play goes on.
#pragma once

#include <string>
#include <string_view>

#include "platform/json.h"

namespace platform {

class Analytics {
 public:
  static constexpr std::string_view kEventsFile = "analytics.jsonl";

  // Starts the service; a later start with another key is ignored, as a real service would.
  // False for an empty key.
  bool start(std::string_view key);
  bool started() const { return !key_.empty(); }

  // Sends one event; false (nothing sent) before start or for an empty name. Members that are
  // not flat (records, lists) are sent as their JSON text and nulls are dropped, so the record
  // that goes out is always flat.
  bool logEvent(std::string_view name, const Json& fields = Json::object());

  // Forgets the key (a fresh run; tests).
  void reset() {
    key_.clear();
    refusedSaid_ = false;
  }

  // The record as the service takes it.
  static Json flatten(const Json& fields);

 private:
  std::string key_;
  bool refusedSaid_ = false;  // the events file refused a line, and that was said
};

// The process-wide analytics service.
Analytics& analytics();

}  // namespace platform
