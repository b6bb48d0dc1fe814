// Localised strings: every text the player reads comes from language files by key. The language
// is chosen once at start-up; four files are merged into one table; placeholders are filled when
// a text is asked for.
//
//   mgr_lang().getString("setLevel", Json{{"level", 3}});          // named: {level}
//   mgr_lang().getString("round_text", pattern, count, keys);       // positional: {1} {2} {3}
//   mgr_lang().getString({"share_title_round_facebook", "share_title"});  // first key with a text
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/log.h"
#include "platform/json.h"

// One string key, or a list of keys to fall back along.
class StringKeys {
 public:
  StringKeys(const char* key) : keys_{key} {}
  StringKeys(std::string key) : keys_{std::move(key)} {}
  StringKeys(std::string_view key) : keys_{std::string(key)} {}
  StringKeys(std::initializer_list<std::string> keys) : keys_(keys), list_(true) {}
  StringKeys(std::vector<std::string> keys) : keys_(std::move(keys)), list_(true) {}
  const std::vector<std::string>& keys() const { return keys_; }
  bool isList() const { return list_; }

 private:
  std::vector<std::string> keys_;
  bool list_ = false;
};

class MgrLang {
 public:
  // Chooses the language, sets the four files and loads them.
  void init();
  // Builds the table from the files: later files override earlier ones key by key; a file that
  // is missing or not an object is skipped.
  void load();

  // The chosen language code, lower case ("en", "fr", "arabic").
  const std::string& getLang() const { return language_; }
  // The four resource paths, in merging order.
  const std::vector<std::string>& files() const { return files_; }
  // The merged table.
  const Json& strings() const { return strings_; }
  // True when the key has a text.
  bool stringExists(std::string_view key) const;

  // The text of a key (or of the first key of a list that has one), placeholders filled: a JSON
  // object as the first value fills {name} placeholders (a JSON list fills {1}, {2}, ... with its
  // members), otherwise the values fill {1} to {6} in order (nothing leaves its placeholder). A
  // missing single key gives "!!MISSING!![key]" and an error line; a list without any text gives
  // the empty text.
  template <typename... Values>
  std::string getString(const StringKeys& keys, const Values&... values) const {
    return getStringWith(keys, {LogValue(values)...});
  }
  std::string getStringWith(const StringKeys& keys, std::initializer_list<LogValue> values) const;

  // The language choice: the settings value lang, else the device's locale language, else its
  // interface language; a configuration value lang replaces it; lower case.
  static std::string chooseLanguage();
  // The four files of a language code.
  static std::vector<std::string> filesFor(std::string_view language);
  // Fills placeholders in a text, as getString does.
  static std::string fill(std::string_view text, std::initializer_list<LogValue> values);

 private:
  std::string language_;
  std::vector<std::string> files_;
  Json strings_ = Json::object();
};

// The process-wide string manager.
MgrLang& mgr_lang();
