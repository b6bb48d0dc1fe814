// The build configuration, the default settings and the beat table.
#include <algorithm>
#include <array>
#include <cctype>

#include "cli/check_report.h"
#include "common/cfg.h"
#include "common/mgr_ads.h"
#include "platform/utf8.h"

namespace cli {

namespace {

constexpr std::string_view kConfig = "dat/cfgex.jsn";
constexpr std::string_view kDefaults = "dat/defsettings.jsn";
constexpr std::string_view kBeatTable = "dat/percent.jsn";

// The store targets every build is shipped to: each entry needs a member for each.
constexpr std::array<std::string_view, 3> kStoreTargets = {"apple", "google", "amazon"};

// Every configuration value the game reads, and whether it is a "bool" entry.
struct ConfigValue {
  std::string_view name;
  bool flag;
};
// The array's size is written out and must match the list. A number that is too large would add
// entries with an empty name, and checkConfig would then report a missing entry for "".
constexpr std::array<ConfigValue, 42> kConfigValues = {{
    {"gametype", false},
    {"lang", false},
    {"guess_letters", false},
    {"choice_letters", false},
    {"number_letters", false},
    {"notification", true},
    {"debugnotification", true},
    {"gridCellY", false},
    {"defaultAnswer", false},
    {"designColor", false},
    {"appName", false},
    {"version", false},
    {"ver", false},
    {"enableAds", true},
    {"Admob_AppId", false},
    {"Vungle_AppId", false},
    {"ChartBoost_AppId", false},
    {"ChartBoost_AppSignature", false},
    {"xadbar_cid", false},
    {"enabledAnalytics", true},
    {"flurryAnalyticsId", false},
    {"enabledUpdateCheck", true},
    {"updateCheckUrl", false},
    {"update_CID", false},
    {"enabledReminderCheck", true},
    {"iOSAppId", false},
    {"PackageName", false},
    {"androidAppPackageName", false},
    {"enabledInstagram", true},
    {"fbAppID", false},
    {"shareImageUrl", false},
    {"shortUrl", false},
    {"settings_compressed", true},
    {"debug", true},
    {"debugprint", true},
    {"debuglog", true},
    {"errorprint", true},
    {"errorlog", true},
    {"debugfps", true},
    {"debuglabel", true},
    {"debugdisabledaudio", true},
    {"simulatorpretendios", true},
}};

// Values a build may leave out (a QA build's switches); when present they must be "bool" entries.
constexpr std::array<std::string_view, 1> kOptionalFlags = {MgrAds::kStandInFlag};

// The lambda takes an unsigned char because tolower is undefined for negative values, which the
// bytes of non-ASCII text can give where char is signed.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The type is compared without regard to case, so "Bool" counts as well. An entry without a type
// is not a flag, and its values are then not held to "true" or "false".
bool isFlagEntry(const Json& entry) {
  const auto type = platform::textAt(entry, "type");
  return type && lower(*type) == "bool";
}

// Accepts "true" and "false" in any case and also an empty text. A bare JSON true is reported
// because it is not a text, and so are words such as "yes" or "1".
void checkFlagValue(ResourceCheck& check, const std::string& name, std::string_view member,
                    const Json& value) {
  const std::string where = inQuotes(name) + " member \"" + std::string(member) + "\"";
  if (!value.is_string()) {
    check.problem(kConfig,
                  where + " of a \"bool\" entry is not a text (write \"true\" or \"false\")");
    return;
  }
  const std::string text = lower(value.get<std::string>());
  if (!text.empty() && text != "true" && text != "false") {
    // The message quotes the value as written, not the lower-case copy used for the comparison, so
    // it can be found in the file.
    check.problem(kConfig, where + " is \"" + value.get<std::string>() +
                               "\", which reads as false (write \"true\" or \"false\")");
  }
}

// Checks one entry on its own, whether or not the game knows its name. Each absent store member is
// a separate problem, so an empty object gives three.
void checkEntry(ResourceCheck& check, const std::string& name, const Json& entry) {
  if (!entry.is_object()) {
    check.problem(kConfig,
                  inQuotes(name) + " is not an entry object with type, default and stores");
    return;
  }
  // Worked out once for the entry, since its type governs the store members and the default alike.
  const bool flag = isFlagEntry(entry);
  for (auto store : kStoreTargets) {
    auto member = entry.find(std::string(store));
    if (member == entry.end()) {
      check.problem(kConfig, inQuotes(name) + " has no member for the store target \"" +
                                 std::string(store) + "\"");
    } else if (flag) {
      checkFlagValue(check, name, store, *member);
    }
  }
  // A missing default is not reported, but one that is present in a flag entry follows the same
  // rule as the store members.
  if (flag && entry.contains("default")) checkFlagValue(check, name, "default", entry["default"]);
}

}  // namespace

// Looks at the file from both sides: first each entry that is there, then each value the game
// needs. Afterwards it resolves the configuration and keeps the result in check.config for the
// checks that follow.
void checkConfig(ResourceCheck& check) {
  auto cfgex = check.json(kConfig);
  if (!cfgex) return;
  if (!cfgex->is_object()) {
    check.problem(kConfig, "is not a JSON object of configuration entries");
    return;
  }
  // A name that is not in kConfigValues is still checked for its form, but being unknown is no
  // problem in itself.
  for (const auto& [name, entry] : cfgex->items()) checkEntry(check, name, entry);
  // An entry that is not an object was already reported by checkEntry, so the type test below
  // leaves it out and avoids a second line for the same fault.
  for (const auto& value : kConfigValues) {
    const auto entry = cfgex->find(std::string(value.name));
    if (entry == cfgex->end()) {
      check.problem(kConfig, "has no entry for \"" + std::string(value.name) + "\"");
    } else if (value.flag && entry->is_object() && !isFlagEntry(*entry)) {
      check.problem(kConfig, inQuotes(value.name) + " must be of type \"bool\"");
    }
  }
  // Unlike the values above, an absent name is passed over here; only a wrong type is reported.
  for (auto name : kOptionalFlags) {
    const auto entry = cfgex->find(std::string(name));
    if (entry != cfgex->end() && entry->is_object() && !isFlagEntry(*entry)) {
      check.problem(kConfig, inQuotes(name) + " must be of type \"bool\"");
    }
  }
  Cfg resolved;
  // Only the "apple" values are resolved, so the game type and the other resolved values used from
  // here on are those of that target. The other targets were checked for form only.
  resolved.loadFrom(*cfgex, "apple");
  // The values must be stored before the Arabic test below, which asks check rather than resolved.
  check.config = resolved.values();
  if (check.arabic()) {
    const std::string digits = resolved.text("number_letters");
    // The length counts characters, not bytes: ten Arabic-Indic digits take 20 bytes in UTF-8 but
    // count as 10 here.
    if (platform::utf8::length(digits) != 10) {
      check.problem(kConfig,
                    "\"number_letters\" must be ten characters (the digits 1 to 9, then 0) "
                    "in an Arabic build");
    }
  }
  // Leaving the value unset is accepted; only a set value that does not read as a number is a
  // problem.
  if (resolved.isSet("gridCellY") && !resolved.number("gridCellY")) {
    check.problem(kConfig, "\"gridCellY\" is not a number");
  }
}

// Splits the settings into two groups: those that must be there as whole numbers, and counts that
// may be missing but must not be negative.
void checkDefaults(ResourceCheck& check) {
  auto defaults = check.json(kDefaults);
  if (!defaults) return;
  if (!defaults->is_object()) {
    check.problem(kDefaults, "is not a JSON object of settings");
    return;
  }
  // The game relies on the defaults for these; each must be a whole number not below its minimum.
  constexpr std::array<std::pair<std::string_view, int>, 7> kRequired = {{{"round", 1},
                                                                          {"remove", 0},
                                                                          {"reveal", 0},
                                                                          {"skip", 0},
                                                                          {"isSkipShare", 0},
                                                                          {"maxlevel", 0},
                                                                          {"maxrate", 0}}};
  // An absent key gets its own message and skips the number test, so it is reported once. For
  // "round", 0 is below the minimum of 1, and 2.5 fails because its whole part, 2, differs from
  // it.
  for (const auto& [key, minimum] : kRequired) {
    const auto value = platform::numberAt(*defaults, key);
    if (!defaults->contains(std::string(key))) {
      check.problem(kDefaults, "has no starting value for \"" + std::string(key) + "\"");
    } else if (!value || *value < minimum || *value != static_cast<long long>(*value)) {
      check.problem(kDefaults, inQuotes(key) + " must be a whole number of at least " +
                                   std::to_string(minimum));
    }
  }
  constexpr std::array<std::string_view, 8> kCounts = {
      "u_cb_start",    "u_cb_level",       "u_am_game",        "u_vungle_mins",
      "u_update_mins", "removeRewardsNum", "revealRewardsNum", "Settings.Sound"};
  // A key that is absent is skipped, and a fraction passes, since only the sign and the kind of
  // value are tested.
  for (auto key : kCounts) {
    if (!defaults->contains(std::string(key))) continue;
    const auto value = platform::numberAt(*defaults, key);
    if (!value || *value < 0) {
      check.problem(kDefaults, inQuotes(key) + " must be a number of at least 0");
    }
  }
}

// Has to run after checkCatalogue, whose totalRounds sets the least length. The entries are then
// checked one by one for kind, range and order.
void checkBeatTable(ResourceCheck& check) {
  auto table = check.json(kBeatTable);
  if (!table) return;
  if (!table->is_array()) {
    check.problem(kBeatTable, "is not a list of numbers");
    return;
  }
  // Extra entries are fine: 120 entries serve 100 rounds, while 99 are reported. The size is cast
  // to a signed type so that the comparison does not mix signed and unsigned values.
  if (static_cast<long long>(table->size()) < check.totalRounds) {
    check.problem(kBeatTable, "has " + std::to_string(table->size()) + " entries, fewer than the " +
                                  std::to_string(check.totalRounds) + " rounds of the catalogue");
  }
  // Starting from 0 lets the first entry be any share from 0 to 1.
  double previous = 0;
  for (std::size_t i = 0; i < table->size(); ++i) {
    const Json& value = (*table)[i];
    const std::string where = "entry " + std::to_string(i + 1);
    if (!value.is_number()) {
      check.problem(kBeatTable, where + " is not a number");
      // An entry that is not a number leaves previous as it was, so the next number is compared
      // with the last one before the gap: in 0.2, "x", 0.1 the third is reported against 0.2.
      continue;
    }
    const double share = value.get<double>();
    // An entry outside the range gets this message alone and is not also tested for order. Equal
    // neighbours pass the order test.
    if (share < 0 || share > 1) {
      check.problem(kBeatTable,
                    where + " is " + platform::numberToText(share) + ", outside 0 to 1");
    } else if (share < previous) {
      check.problem(kBeatTable, where + " falls below the entry before it (the figure must rise)");
    }
    // Moves on even after a reported fall, so 0.5, 0.3, 0.4 gives one problem, for the 0.3, and
    // not a second for the 0.4.
    previous = share;
  }
}

}  // namespace cli
