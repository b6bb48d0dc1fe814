/*
 * Collects entries in a map from kind to list, for reading back singly or as one object.
 */
#include "platform/services/service_log.h"

namespace platform {

void ServiceLog::record(std::string_view kind, Json entry) {
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) it = kinds_.emplace(std::string(kind), std::vector<Json>{}).first;
  it->second.push_back(std::move(entry));
}

const std::vector<Json>& ServiceLog::entries(std::string_view kind) const {
  // Static, because the caller gets a reference that must outlive the call. References to real
  // lists end with clear().
  static const std::vector<Json> kNone;
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? kNone : it->second;
}

Json ServiceLog::toJson() const {
  Json all = Json::object();
  for (const auto& [kind, list] : kinds_) all[kind] = list;
  return all;
}

void ServiceLog::clear() {
  kinds_.clear();
}

ServiceLog& serviceLog() {
  static ServiceLog log;
  return log;
}

}  // namespace platform
