#include "common/cfg.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/enc.h"
#include "platform/compat.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/process_state.h"

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// One entry resolved for a store target. An entry without a member for the target takes its
// default, like an empty member does, so a build shipped to a new store still starts.
Json resolveEntry(const Json& entry, const std::string& target) {
  // Take an entry of type "bool" with "apple" set to "TRUE" and "default" to "false". Target
  // "apple" gives true; target "google" has no member, falls back to the default and gives false.
  // Only the empty text triggers the fallback, so a null member does not. A "bool" entry always
  // ends as a boolean, and anything but true or the text "true" becomes false.
  Json value = entry.contains(target) ? entry[target] : Json("");
  if (value == Json("")) value = entry.contains("default") ? entry["default"] : Json("");
  const auto type = platform::textAt(entry, "type");
  if (type && equalsIgnoringCase(*type, "bool")) {
    if (value.is_boolean()) return value;
    return value.is_string() && equalsIgnoringCase(value.get<std::string>(), "true");
  }
  return value;
}

}  // namespace

Json decodeJsonOrThrow(std::string_view text) {
  platform::JsonProblem problem;
  auto value = platform::parseJson(text, {}, &problem);
  if (!value) throw std::runtime_error(problem.what);
  return std::move(*value);
}

std::optional<std::string> Cfg::loadStringfromFile(
    const std::optional<std::filesystem::path>& path) {
  if (!path) return std::nullopt;
  auto bytes = platform::Files::readPath(*path);
  if (!bytes) return std::nullopt;
  return enc().fromZzz(*bytes);
}

std::optional<Json> Cfg::safeJsnDecode(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return safe_call("safeJsnDecode", nullptr, decodeJsonOrThrow, *text);
}

bool Cfg::load() {
  const std::string shown = "res/" + std::string(kFile);
  const auto path = platform::files().path(kFile, platform::Folder::Resource);
  std::string why;
  const auto bytes = platform::Files::readPath(path.value_or(""), platform::kMaxJsonBytes, &why);
  problem_.clear();
  const std::string unusable = "; the game does not start without it";
  if (!bytes && why == "missing") {
    problem_ = "cannot read the configuration file " + shown;
  } else if (!bytes) {
    problem_ = "the configuration file " + shown + " " + why + unusable;
  } else if (bytes->empty()) {
    problem_ = "the configuration file " + shown + " is empty";
  } else {
    const std::string text = enc().fromZzz(*bytes);
    platform::JsonProblem capped;
    std::optional<Json> decoded = platform::parseJson(text, {}, &capped);
    if (!decoded && !capped.overLimit) {
      decoded = protectedCall([&](const std::string& message) { why = message; }, nullptr,
                              decodeJsonOrThrow, text);
    }
    if (!decoded && capped.overLimit) {
      problem_ = "the configuration file " + shown + " " + capped.what + unusable;
    } else if (!decoded) {
      problem_ = "the configuration file " + shown + " is not JSON: " + why;
    } else if (!decoded->is_object()) {
      problem_ = "the configuration file " + shown + " is not a JSON object";
    } else {
      const std::string target = platform::device().storeTarget();
      loadFrom(*decoded, target);
      applyRunValues();
      return true;
    }
  }
  if (path) problem_ += " (" + path->string() + ")";
  return false;
}

void Cfg::setForRun(std::string name, std::string text) {
  forRun_.emplace_back(std::move(name), std::move(text));
}

void Cfg::applyRunValues() {
  for (const auto& [name, given] : forRun_) {
    // Resolved as the file's entry would be with this text as the store's member.
    const auto entry = cfgex_.find(name);
    Json wrapped = entry != cfgex_.end() && entry->is_object() ? *entry : Json::object();
    wrapped[targetappstore_] = given;
    if (given.empty()) wrapped.erase("default");  // given empty: not set, whatever the file says
    values_[name] = resolveEntry(wrapped, targetappstore_);
  }
}

// Anything but an object counts as an empty configuration, which leaves no values at all.
void Cfg::loadFrom(const Json& cfgex, std::string_view storeTarget) {
  cfgex_ = cfgex.is_object() ? cfgex : Json::object();
  targetappstore_ = storeTarget == "none" ? "apple" : std::string(storeTarget);
  values_.clear();
  for (const auto& [name, entry] : cfgex_.items()) {
    // Members that are not objects get no value, though they remain visible through cfgex().
    if (entry.is_object()) values_[name] = resolveEntry(entry, targetappstore_);
  }
}

// An absent name and a stored null look the same to the caller.
Json Cfg::get(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? Json() : it->second;
}

// The text "true" does not count: an entry holding it without the type "bool" stays text and gives
// false here.
bool Cfg::flag(std::string_view name) const {
  const auto it = values_.find(name);
  return it != values_.end() && it->second.is_boolean() && it->second.get<bool>();
}

std::string Cfg::text(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return {};
  if (it->second.is_string()) return it->second.get<std::string>();
  // Whole numbers keep every digit: an account identifier written as a number must not be
  // rounded to 14 digits.
  if (it->second.is_number_integer()) return it->second.dump();
  if (it->second.is_number()) return platform::numberToText(it->second.get<double>());
  if (it->second.is_boolean()) return it->second.get<bool>() ? "true" : "false";
  // Null, arrays and objects have no text form here and read like an absent value.
  return {};
}

std::optional<double> Cfg::number(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  if (it->second.is_number()) return it->second.get<double>();
  if (!it->second.is_string()) return std::nullopt;
  const std::string& text = it->second.get_ref<const std::string&>();
  return platform::parseNumber(text);
}

// False and zero count as set; null and the empty text do not.
bool Cfg::isSet(std::string_view name) const {
  const auto it = values_.find(name);
  return it != values_.end() && !it->second.is_null() && it->second != Json("");
}

// The value is stored as given, without the resolving done at load: setting the text "true" leaves
// flag() false, so switches need a real boolean. A name that the file lacks is added.
void Cfg::set(std::string_view name, Json value) {
  if (value.is_null()) {
    if (auto it = values_.find(name); it != values_.end()) values_.erase(it);
    return;
  }
  values_.insert_or_assign(std::string(name), std::move(value));
}

// The object is a copy, so changing it does not affect the configuration.
Json Cfg::values() const {
  Json out = Json::object();
  for (const auto& [name, value] : values_) out[name] = value;
  return out;
}

Cfg& cfg() {
  static platform::ProcessInstance<Cfg> instance("cfg", platform::Layer::Common);
  return *instance;
}
