#include "common/sptools_tables.h"

namespace sptools {

Json table_copy(const Json& table) {
  return table;  // JSON values own their members, so a copy is already deep
}

std::size_t table_size(const Json& table) {
  return table.is_structured() ? table.size() : 0;
}

bool tableRemoveValue(Json& list, const Json& value) {
  if (!list.is_array()) return false;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == value) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace sptools
