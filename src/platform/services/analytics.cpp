/*
 * Turns game events into flat records and, once start has set a key, writes the same record to the
 * events file and to the service log.
 */
#include "platform/services/analytics.h"

#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/services/service_log.h"

namespace platform {

bool Analytics::start(std::string_view key) {
  if (key.empty()) return false;
  if (key_.empty()) key_ = std::string(key);
  return true;
}

Json Analytics::flatten(const Json& fields) {
  Json flat = Json::object();
  if (!fields.is_object()) return flat;
  for (const auto& [name, value] : fields.items()) {
    if (value.is_null()) continue;
    // A list [1,2] goes out as the text "[1,2]"; plain values pass unchanged.
    flat[name] = value.is_structured() ? Json(dumpJson(value)) : value;
  }
  return flat;
}

bool Analytics::logEvent(std::string_view name, const Json& fields) {
  if (!started() || name.empty()) return false;
  const Json flat = flatten(fields);
  const Json line = {{"time", loop().clock().wallSeconds()}, {"name", name}, {"fields", flat}};
  std::string why;
  // The append is tried for every event, even after a refusal; only the warning is held to one
  // until reset.
  if (!files().append(kEventsFile, Folder::Documents, dumpJson(line) + "\n", &why) &&
      !refusedSaid_) {
    refusedSaid_ = true;
    warn("analytics: " + std::string(kEventsFile) + " " + why + "; events are not kept in it");
  }
  // The event counts as sent and is recorded here even when the file refused it.
  serviceLog().record("events", {{"name", name}, {"fields", flat}});
  return true;
}

Analytics& analytics() {
  static ProcessInstance<Analytics> instance("analytics", Layer::Platform, StateScope::Run,
                                             [](Analytics& a) { a.reset(); });
  return *instance;
}

}  // namespace platform
