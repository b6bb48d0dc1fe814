/*
 * Merges the language tables into one map from key to text and turns keys into filled texts. init
 * picks the language code, derives the file list from it and calls load, which reads only that
 * list, so calling load again keeps the language. getStringWith takes the first key that
 * stringExists accepts and hands its text to fill, which names the values and replaces them in one
 * scan. Before init the table is empty, so a single key gives the missing marker.
 */
#include "common/mgr_lang.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "platform/device.h"
#include "platform/process_state.h"

namespace {

std::string lowerCase(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // above 127 can be as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string deviceLanguage() {
  const auto& profile = platform::device().profile();
  // "en_US" gives "en"; without an underscore find returns npos and the whole locale is kept.
  const std::string fromLocale = profile.locale.substr(0, profile.locale.find('_'));
  return fromLocale.empty() ? profile.language : fromLocale;
}

// Replaces every "{name}" whose name the map holds, in one pass, so a value that itself contains
// braces is never filled again.
std::string replacePlaceholders(std::string_view text,
                                const std::map<std::string, std::string, std::less<>>& values) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    const auto it = values.find(text.substr(open + 1, close - open - 1));
    if (it != values.end()) {
      out += it->second;
      at = close + 1;
    } else {
      // Only the brace is copied and the scan goes on right behind it, so a placeholder inside is
      // still found: with 1 set to "Ann", "{a{1}" becomes "{aAnn".
      out += '{';
      at = open + 1;
    }
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

std::string MgrLang::chooseLanguage() {
  std::string language = mgr_settings().getText("lang").value_or("");
  if (language.empty()) language = deviceLanguage();
  // Comes last so that the configuration wins over both the setting and the device.
  if (cfg().isSet("lang")) language = cfg().text("lang");
  return lowerCase(language);
}

std::vector<std::string> MgrLang::filesFor(std::string_view language) {
  const std::string code(language);
  return {"lang/lang.jsn", "lang/clang.jsn", "lang/lang_" + code + ".jsn",
          "lang/clang_" + code + ".jsn"};
}

void MgrLang::init() {
  language_ = chooseLanguage();
  files_ = filesFor(language_);
  load();
}

void MgrLang::load() {
  // Starting empty drops texts of an earlier load that the files no longer hold.
  strings_ = Json::object();
  constexpr std::string_view kSkipped = "; its texts are left out";
  for (const auto& file : files_) {
    std::string why;
    const auto table = mgr_res().readObjfromFile(file, kSkipped, &why);
    // A refused file (over a cap, a folder...) has had its line already.
    const bool named = why == "missing" || why.starts_with("is not JSON");
    if (!table && named) {
      LOG_ERROR("mgr_lang.load " + mgr_res().getFileName(file) + " " + why + std::string(kSkipped));
    } else if (table && !table->is_object()) {
      LOG_ERROR("mgr_lang.load " + mgr_res().getFileName(file) + " is not a JSON object" +
                std::string(kSkipped));
    }
    if (!table || !table->is_object()) continue;
    // Replaces the whole value, so a null in a later file hides the earlier text from
    // stringExists.
    for (const auto& [key, text] : table->items()) strings_[key] = text;
  }
}

bool MgrLang::stringExists(std::string_view key) const {
  const auto it = strings_.find(key);
  return it != strings_.end() && (it->is_string() || it->is_number());
}

std::string MgrLang::fill(std::string_view text, std::initializer_list<LogValue> values) {
  std::map<std::string, std::string, std::less<>> replacements;
  // A table as the first value fills by member name; a list's members are named 1, 2, ...
  if (values.size() > 0 && values.begin()->value.is_structured()) {
    const Json& table = values.begin()->value;
    std::size_t index = 0;
    for (const auto& [name, value] : table.items()) {
      // Counted before the null check, so members keep their places: a list of "a", null, "c"
      // fills {1} and {3} and leaves {2} standing.
      ++index;
      if (value.is_null()) continue;
      replacements[table.is_array() ? std::to_string(index) : name] = Log::_tostring(value);
    }
  } else {
    int position = 1;
    for (const auto& value : values) {
      if (position > 6) break;
      if (!value.value.is_null()) {
        replacements[std::to_string(position)] = Log::_tostring(value.value);
      }
      ++position;
    }
  }
  return replacePlaceholders(text, replacements);
}

std::string MgrLang::getStringWith(const StringKeys& keys,
                                   std::initializer_list<LogValue> values) const {
  for (const auto& key : keys.keys()) {
    if (stringExists(key)) return fill(Log::_tostring(strings_[key]), values);
  }
  // A list without a match is a normal result and is not logged, so callers can probe for optional
  // texts.
  if (keys.isList() || keys.keys().empty()) return "";
  const std::string marker = "!!MISSING!![" + keys.keys().front() + "]";
  LOG_ERROR("mgr_lang  " + marker);
  return fill(marker, values);
}

MgrLang& mgr_lang() {
  static platform::ProcessInstance<MgrLang> instance("mgr_lang", platform::Layer::Common);
  return *instance;
}
