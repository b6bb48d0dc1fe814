/*
 * Keeps a bounded queue of records for each kind, made on the first record of that kind.
 */
#include "platform/services/service_log.h"

#include "platform/process_state.h"

namespace platform {

void ServiceLog::record(std::string_view kind, Json entry) {
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) it = kinds_.emplace(std::string(kind), Entries{}).first;
  Entries& kept = it->second;
  // Dropping before adding keeps the size at 500 or less: entry 501 pushes out the first.
  if (kept.size() == kKeptPerKind) kept.pop_front();
  kept.push_back(std::move(entry));
}

const ServiceLog::Entries& ServiceLog::entries(std::string_view kind) const {
  // The returned reference needs something that outlives the call, and asking for an unknown kind
  // must not add it to the map.
  static const Entries kNone;
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? kNone : it->second;
}

Json ServiceLog::toJson() const {
  Json all = Json::object();
  for (const auto& [kind, list] : kinds_) {
    Json& entries = all[kind] = Json::array();
    for (const auto& entry : list) entries.push_back(entry);
  }
  return all;
}

void ServiceLog::clear() {
  kinds_.clear();
}

ServiceLog& serviceLog() {
  static ProcessInstance<ServiceLog> log("serviceLog", Layer::Platform, StateScope::Run,
                                         [](ServiceLog& l) { l.clear(); });
  return *log;
}

}  // namespace platform
