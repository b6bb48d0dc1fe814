// The build configuration: "res/dat/cfgex.jsn", one entry per value with a member per store
// target, resolved once for the store the device reports. Values may change at run time (the
// developer console switches debugging on), so readers ask at every use and never keep a copy.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/protected_call.h"
#include "platform/json.h"

class Cfg {
 public:
  // The configuration file, as a path below the resource folder.
  static constexpr std::string_view kFile = "dat/cfgex.jsn";

  // Reads and resolves the configuration file for the device's store target. False when the file
  // is missing, empty or does not decode to an object; problem() then names the file and why.
  bool load();
  const std::string& problem() const { return problem_; }
  // Resolves an already decoded file for a store target ("none" counts as "apple").
  void loadFrom(const Json& cfgex, std::string_view storeTarget);

  // The resolved value; null when absent.
  Json get(std::string_view name) const;
  // True only for a value that resolved to true ("bool" entries); false when absent.
  bool flag(std::string_view name) const;
  // The value as text (whole numbers with every digit, others in their short form); empty when
  // absent.
  std::string text(std::string_view name) const;
  // The value as a number, from a number or a numeric text; nothing otherwise.
  std::optional<double> number(std::string_view name) const;
  // True when the value is present and not the empty text.
  bool isSet(std::string_view name) const;
  // Changes a value while the game runs (developer console); null removes it.
  void set(std::string_view name, Json value);
  // A value given for this run (the command line's --config), put over the file's by every
  // load(): the text as a store member would hold it, so "true" or "false" for "bool" entries.
  void setForRun(std::string name, std::string text);

  // The decoded file itself.
  const Json& cfgex() const { return cfgex_; }
  // The resolved store target: "apple", "google", "amazon".
  const std::string& targetappstore() const { return targetappstore_; }
  // Every resolved value, as one object.
  Json values() const;

  // The four functions that exist before logging and the toolkit do (the toolkit's variants of
  // the same names log; these do not).

  // The whole file, with the "zzz" form undone; nothing when no path is given or it cannot be read.
  static std::optional<std::string> loadStringfromFile(
      const std::optional<std::filesystem::path>& path);
  // The decoded JSON (after a byte-order mark); nothing when no text is given or it does not
  // decode.
  static std::optional<Json> safeJsnDecode(std::optional<std::string_view> text);
  // True when the text begins with the prefix (always for the empty prefix).
  static bool beginWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
  }
  // Calls fn(args...) and gives its first result; on an error runs the fallback (nullptr for none)
  // and gives nothing. Writes nothing to the log; the name only identifies the call.
  template <typename Fallback, typename Fn, typename... Args>
  static ProtectedResult<Fn, Args...> safe_call(std::string_view /*name*/, Fallback&& fallback,
                                                Fn&& fn, Args&&... args) {
    return protectedCall([](const std::string&) {}, std::forward<Fallback>(fallback),
                         std::forward<Fn>(fn), std::forward<Args>(args)...);
  }

 private:
  void applyRunValues();

  Json cfgex_ = Json::object();
  std::string targetappstore_;
  std::map<std::string, Json, std::less<>> values_;
  std::vector<std::pair<std::string, std::string>> forRun_;
  std::string problem_;
};

// The process-wide configuration.
Cfg& cfg();

// Decodes JSON text after a byte-order mark; throws the decoder's error for text that is not JSON
// or breaks one of the JSON caps (size, nesting, members, values). Shared by both safeJsnDecode
// variants.
Json decodeJsonOrThrow(std::string_view text);
