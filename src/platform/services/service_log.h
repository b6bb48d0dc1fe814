// What the outside services were asked, in order, kept per kind ("sounds", "events", "urls",
// "notifications", "shares", "ads", "vibrations", ...). Stand-ins record here, whichever backend
// runs them; scripts dump it and tests read it. Only the latest entries of each kind are kept, so
// that a long run (thousands of rounds, a window left open for days) does not grow with it.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace platform {

class ServiceLog {
 public:
  // Entries kept of each kind; older ones are dropped as new ones come.
  static constexpr std::size_t kKeptPerKind = 500;
  using Entries = std::deque<Json>;

  void record(std::string_view kind, Json entry);
  // The kept entries of one kind, oldest first (empty when none).
  const Entries& entries(std::string_view kind) const;
  // Every kind as one object: {"sounds": [...], ...}.
  Json toJson() const;
  void clear();

 private:
  std::map<std::string, Entries, std::less<>> kinds_;
};

// The process-wide log.
ServiceLog& serviceLog();

}  // namespace platform
