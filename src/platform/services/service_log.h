// What the outside services were asked, in order, kept per kind ("sounds", "events", "urls",
// "notifications", "shares", "ads", "vibrations", ...). Stand-ins record here; scripts dump it and
// tests read it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace platform {

class ServiceLog {
 public:
  void record(std::string_view kind, Json entry);
  // Every entry of one kind, oldest first (empty when none).
  const std::vector<Json>& entries(std::string_view kind) const;
  // Every kind as one object: {"sounds": [...], ...}.
  Json toJson() const;
  void clear();

 private:
  std::map<std::string, std::vector<Json>, std::less<>> kinds_;
};

// The process-wide log.
ServiceLog& serviceLog();

}  // namespace platform
