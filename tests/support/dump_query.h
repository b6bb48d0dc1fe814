// Reading the state files that scripts dump: elements by id, their texts, whether they show, and
// the analytics events sent, in the terms the scenario tests check.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace dump_query {

// The last element with that id in a dump (popups come after the screen below them); null when
// there is none.
inline Json element(const Json& dumped, const std::string& id) {
  Json found;
  for (const auto& e : dumped["elements"]) {
    if (e.value("id", "") == id) found = e;
  }
  return found;
}

inline std::string textOf(const Json& dumped, const std::string& id) {
  return element(dumped, id).value("text", "");
}

inline bool shown(const Json& dumped, const std::string& id) {
  return element(dumped, id).value("visible", false);
}

// The analytics events sent so far, as "name field=value" for the one field asked for.
inline std::vector<std::string> events(const Json& dumped, const std::string& field) {
  std::vector<std::string> names;
  for (const auto& e : dumped["events"]) {
    std::string line = e.value("name", "");
    if (e["fields"].contains(field)) line += " " + field + "=" + e["fields"][field].dump();
    names.push_back(line);
  }
  return names;
}

}  // namespace dump_query
