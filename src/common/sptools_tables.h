// Toolkit: small table functions on JSON values (objects and lists).
#pragma once

#include <cstddef>

#include "platform/json.h"

namespace sptools {

// A deep copy: nested objects and lists are new values with equal members.
Json table_copy(const Json& table);
// The number of members of an object or list; 0 for anything else.
std::size_t table_size(const Json& table);
// Removes the first member of the list equal to the value, closing the gap; true when one went.
bool tableRemoveValue(Json& list, const Json& value);

}  // namespace sptools
