/*
 * Writes Json as text and reads single typed members from it. Dumping first scans the tree for
 * floats: without any, the value is written directly, otherwise a copy with shortened numbers is
 * built and written. The typed reads check the container, the key and the type before converting,
 * so a mismatch gives nothing instead of an exception.
 */
#include "platform/json.h"

#include <cmath>
#include <cstdio>

namespace platform {

std::string_view skipBom(std::string_view text) {
  // The casts matter where char is signed: the byte EF would compare as -17 and never match.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
    text.remove_prefix(3);
  }
  return text;
}

std::string numberToText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // The longest result, such as -1.2345678901234e-308, takes 21 characters and the terminator, so
  // nothing is cut off.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.14g", value);
  return buffer;
}

namespace {

// nlohmann writes doubles with 17 digits; the game writes 14, so floats are rewritten first.
Json withShortFloats(const Json& value) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // JSON has no NaN or infinity, and numberToText's "nan" or "inf" would not parse back, so
    // these become null.
    if (!std::isfinite(d)) return nullptr;
    // Parsing the short text back also settles the type: 3.0 becomes "3" and then an integer,
    // written without ".0", while 0.1 + 0.2 becomes 0.3.
    return Json::parse(numberToText(d), nullptr, false);
  }
  if (value.is_object()) {
    // Keys are unique already: appended directly, as a lookup per member would be quadratic.
    Json out = Json::object();
    auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    members.reserve(value.size());
    for (const auto& [key, member] : value.items())
      members.emplace_back(key, withShortFloats(member));
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& member : value) out.push_back(withShortFloats(member));
    return out;
  }
  return value;
}

bool hasFloats(const Json& value) {
  if (value.is_number_float()) return true;
  if (value.is_structured()) {
    for (const auto& member : value) {
      if (hasFloats(member)) return true;
    }
  }
  return false;
}

}  // namespace

std::string dumpJson(const Json& value, int indent) {
  const auto handler = Json::error_handler_t::replace;
  if (!hasFloats(value)) return value.dump(indent, ' ', false, handler);
  return withShortFloats(value).dump(indent, ' ', false, handler);
}

std::optional<double> numberAt(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  // Integers count as numbers too, so a stored 3 reads as 3.0.
  if (it == object.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<std::string> textAt(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<bool> boolAt(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  // Nothing is coerced: 1 or "true" gives no value.
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace platform
