// The language files: every key the game asks for has a text in every language, texts hold no
// positional placeholder that nothing fills, and those that must show their value hold it.
#include <array>
#include <map>
#include <regex>
#include <set>

#include "cli/check_report.h"
#include "common/mgr_lang.h"

namespace cli {

namespace {

// Every string key the game asks for by its full name, with the highest positional placeholder
// ({1} .. {6}) its callers fill; 0 for keys that get named values or none.
const std::map<std::string_view, int>& stringKeys() {
  static const std::map<std::string_view, int> keys = {
      {"round_text", 3},
      {"guessNotification", 1},
      {"answerNotification", 1},
      {"setLevel", 1},
      {"removeTipsTitle", 0},
      {"removeTipsContent", 0},
      {"removeTipsButton", 0},
      {"skipPuzzleConfirmTitle", 0},
      {"skipPuzzleConfirmContent", 0},
      {"skipPuzzleConfirmYes", 0},
      {"skipPuzzleConfirmCancel", 0},
      {"lbl_remove_title", 0},
      {"lbl_reveal_title", 0},
      {"lbl_skip_title", 0},
      {"lbl_skip_share_facebook_price", 0},
      {"lbl_skip_share_facebook_desc", 0},
      {"lbl_complete_title", 0},
      {"lbl_complete_desc", 0},
      {"lbl_levelup_title", 0},
      {"lbl_levelup_desc", 0},
      {"lbl_excellent", 0},
      {"getVer", 1},
      {"beat", 1},
      {"lbl_beat_desc", 0},
      {"alldoneContent", 2},
      {"alldoneContent_desc", 0},
      {"restartConfirmTitle", 0},
      {"restartConfirmContent", 0},
      {"restartConfirmYes", 0},
      {"restartConfirmCancel", 0},
      {"infoContent", 0},
      {"lbl_setting", 0},
      {"lbl_sound", 0},
      {"lbl_notification", 0},
      {"lbl_restart", 0},
      {"adserror_title", 0},
      {"adserror_message", 0},
      {"adserror_button", 0},
      {"adswait_title", 0},
      {"adswait_message", 1},
      {"adswait_button", 0},
      {"shareerror_title_facebook", 0},
      {"shareerror_message_facebook", 0},
      {"shareerror_button_facebook", 0},
      {"shareerror_button", 0},
      {"remindercheck_title", 0},
      {"remindercheck_message", 0},
      {"remindercheck_button_now", 0},
      {"remindercheck_button_no", 0},
      {"remindercheck_button_later", 0},
      // The alert of a failed save, for each reason it names.
      {"saveerror_title", 0},
      {"saveerror_full", 0},
      {"saveerror_readonly", 0},
      {"saveerror_permission", 0},
      {"saveerror_isfolder", 0},
      {"saveerror_folderisfile", 0},
      {"saveerror_unreadable", 0},
      {"saveerror_other", 0},
      {"saveerror_button", 0},
      // The last keys of the share texts' fallback lists: with them every share has a text.
      {"share_image", 0},
      {"share_title", 0},
      {"share_message", 0},
      {"mgr_share_title", 0},
  };
  return keys;
}

// Keys whose text tells the player something wrong when it leaves the value out: the video wait
// names its minutes ({1}), or it would promise the same wait whatever the setting.
const std::set<std::string_view>& valueShownKeys() {
  static const std::set<std::string_view> keys = {"adswait_message"};
  return keys;
}

// The texts of some files merged, later files winning; missing files are skipped.
Json merged(ResourceCheck& check, const std::vector<std::string>& files) {
  // Starts as an empty object, so a caller gets a usable table even when no file could be read.
  Json table = Json::object();
  for (const auto& file : files) {
    auto value = check.json(file, true);
    if (!value) continue;
    if (!value->is_object()) {
      check.problem(file, "is not a JSON object of texts");
      continue;
    }
    for (const auto& [key, text] : value->items()) {
      if (!text.is_string()) {
        check.problem(file, "the text of \"" + key + "\" is not a text");
      } else {
        check.drawable(file, "the text of \"" + key + "\"", text.get<std::string>());
      }
      // A value that is not a text is stored too and replaces one from an earlier file, so readers
      // of the table must test the type again, as checkSharePictures does.
      table[key] = text;
    }
  }
  return table;
}

// Gives the form shown in messages, such as "lang/lang.jsn + lang/clang.jsn".
std::string joined(const std::vector<std::string>& files) {
  std::string text;
  for (const auto& f : files) text += (text.empty() ? "" : " + ") + f;
  return text;
}

// Reports the first placeholder above `highest` and stops, so a text gives one problem at most.
// With a highest of 1, "{1} of {2}" is reported for {2}; with 0, {1} is already too many. Named
// placeholders such as {fn} do not match the pattern and pass.
void checkPlaceholders(ResourceCheck& check, const std::string& file, const std::string& key,
                       const std::string& text, int highest) {
  static const std::regex positional(R"(\{([1-6])\})");
  // The default-made `end` marks the end of the matches, so a text without placeholders never
  // enters the loop.
  for (std::sregex_iterator it(text.begin(), text.end(), positional), end; it != end; ++it) {
    if (std::stoi((*it)[1]) > highest) {
      check.problem(file, "the text of \"" + key + "\" holds " + it->str() +
                              ", which the game never fills (it would show as it stands)");
      return;
    }
  }
}

// Goes by the start of the key, so it also covers share pictures whose keys stringKeys does not
// list.
void checkSharePictures(ResourceCheck& check, const std::string& shown, const Json& table) {
  for (const auto& [key, value] : table.items()) {
    if (!key.starts_with("share_image") || !value.is_string()) continue;
    const std::string picture = value.get<std::string>();
    if (picture.find("{fn}") != std::string::npos) continue;  // the round's own picture
    check.picture(picture, "the share picture of \"" + key + "\" in " + shown);
  }
}

// Language codes that have files of their own: lang_<code>.jsn or clang_<code>.jsn.
std::set<std::string> languageCodes(const ResourceCheck& check) {
  // A set, because a language with both files would otherwise be named twice and have its texts
  // checked twice.
  std::set<std::string> codes;
  // The underscore is required, which keeps out the general lang.jsn and clang.jsn;
  // "lang/clang_de.jsn" gives the code "de".
  static const std::regex file(R"(lang/c?lang_(.+)\.jsn)");
  for (const auto& name : check.list("lang")) {
    std::smatch m;
    if (std::regex_match(name, m, file)) codes.insert(m[1]);
  }
  return codes;
}

}  // namespace

void checkLanguages(ResourceCheck& check) {
  const std::vector<std::string> base = {"lang/lang.jsn", "lang/clang.jsn"};
  const Json baseTexts = merged(check, base);
  if (baseTexts.empty()) {
    check.problem("lang/lang.jsn", "missing: the general language files hold no texts");
  }
  std::vector<std::pair<std::vector<std::string>, Json>> sets = {{base, baseTexts}};
  for (const auto& code : languageCodes(check)) {
    const auto files = MgrLang::filesFor(code);
    sets.push_back({{files[2], files[3]}, merged(check, {files[2], files[3]})});
  }
  check.languages = static_cast<int>(sets.size());
  for (const auto& [files, texts] : sets) {
    const std::string shown = joined(files);
    for (const auto& [key, highest] : stringKeys()) {
      const auto text = platform::textAt(texts, key);
      if (!text) {
        check.problem(files.front(),
                      "no text for the key \"" + std::string(key) + "\" (in " + shown + ")");
        continue;
      }
      checkPlaceholders(check, files.front(), std::string(key), *text, highest);
      if (valueShownKeys().contains(key) && text->find("{1}") == std::string::npos) {
        check.problem(files.front(), "the text of \"" + std::string(key) +
                                         "\" leaves out {1}, the value the game fills in");
      }
    }
    checkSharePictures(check, shown, texts);
  }
}

}  // namespace cli
