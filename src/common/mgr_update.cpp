#include "common/mgr_update.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "platform/device.h"
#include "platform/process_state.h"
#include "platform/services/open_url.h"
#include "platform/services/store.h"

namespace {

// The least time between automatic checks while "updateshort" is 1.
constexpr double kShortIntervalMinutes = 2;

std::int64_t now() {
  return platform::loop().clock().wallSeconds();
}

// A number, or a text that holds exactly one (" 1.3" and "1.3a" do not).
std::optional<double> readNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  // strtod consumes nothing of an empty text, so end would equal the end of the text and the test
  // below would accept it as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.3a" leaves end one short. The finite
  // test refuses "inf", "nan" and overflowing texts such as "1e999".
  if (end != text.c_str() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

// A message id or version as the text used in message keys.
std::optional<std::string> keyText(const Json& value) {
  if (value.is_number()) return platform::numberToText(value.get<double>());
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

// A whole number that fits a signed 64-bit integer (large unsigned numbers do not).
std::optional<std::int64_t> wholeNumber(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

// The kind of a JSON value as the settings readers see it.
enum class Kind { Null, Boolean, Number, Text, Array, Object };
Kind kindOf(const Json& value) {
  if (value.is_boolean()) return Kind::Boolean;
  if (value.is_number()) return Kind::Number;
  if (value.is_string()) return Kind::Text;
  if (value.is_array()) return Kind::Array;
  if (value.is_object()) return Kind::Object;
  return Kind::Null;
}

// The settings values by key, as get and getDefault give them, found in constant time: an answer
// may name thousands of keys.
class SettingsIndex {
 public:
  explicit SettingsIndex(const MgrSettings& settings) {
    fill(settings.settings(), player_);
    fill(settings.defaults(), defaults_);
  }
  Json get(const std::string& key) const {
    const auto it = player_.find(key);
    if (it != player_.end() && !it->second->is_null()) return *it->second;
    return getDefault(key);
  }
  Json getDefault(const std::string& key) const {
    const auto it = defaults_.find(key);
    return it == defaults_.end() ? Json() : *it->second;
  }

 private:
  using Map = std::unordered_map<std::string_view, const Json*>;
  // The maps hold views of the keys and pointers to the values, not copies, so an index is valid
  // only while the settings it was built from stay unchanged.
  static void fill(const Json& object, Map& map) {
    map.reserve(object.size());
    for (const auto& [key, value] : object.items()) map.emplace(key, &value);
  }
  Map player_;
  Map defaults_;
};

using Changes = std::vector<std::pair<std::string, Json>>;

// Sums start from the values before the answer and are only queued. A missing value counts as 0,
// so adding 3 gives 3; with a stored 5 it gives 8. A bad entry is skipped and the others still
// count.
void applyAdd(const Json& add, const SettingsIndex& index, Changes& changes) {
  if (!add.is_object()) {
    LOG_ERROR("mgr_update \"add\" is not a record");
    return;
  }
  for (const auto& [key, amount] : add.items()) {
    const Json current = index.get(key);
    if (!amount.is_number() || !(current.is_null() || current.is_number())) {
      LOG_ERROR("mgr_update cannot add", key, amount, current);
      continue;
    }
    // Whole numbers stay whole unless the sum leaves the 64-bit range; then it is a decimal.
    const auto wholeAmount = wholeNumber(amount);
    const auto wholeBase =
        current.is_null() ? std::optional<std::int64_t>(0) : wholeNumber(current);
    std::int64_t sum = 0;
    if (wholeAmount && wholeBase && !__builtin_add_overflow(*wholeBase, *wholeAmount, &sum)) {
      changes.emplace_back(key, sum);
    } else {
      const double base = current.is_null() ? 0 : current.get<double>();
      changes.emplace_back(key, base + amount.get<double>());
    }
  }
}

void applyUpdate(const Json& update, const SettingsIndex& index, Changes& changes) {
  if (!update.is_object()) {
    LOG_ERROR("mgr_update \"update\" is not a record");
    return;
  }
  for (const auto& [key, value] : update.items()) {
    // The game reads its own keys with the types of the shipped defaults; another type would
    // read as absent or break a reader, so it is refused. Null removes the player's value.
    const Json shipped = index.getDefault(key);
    if (!value.is_null() && !shipped.is_null() && kindOf(value) != kindOf(shipped)) {
      LOG_ERROR("mgr_update refuses a value of another type for", key, value);
      continue;
    }
    changes.emplace_back(key, value);
  }
}

}  // namespace

// A repeated call starts afresh: it drops the cached counts, cancels a running request and
// replaces the listener, which would otherwise be called twice for one event.
void MgrUpdate::init() {
  updateTimeKey = "lastupdate";
  updateIntervalKey = "u_update_mins";
  MsgShowTimesKey = "MsgShowTimes";
  busy = false;
  MsgShowTimes = nullptr;
  chosen_ = nullptr;
  // Raised before the cancel, so a callback of the old request that still runs finds another
  // number and returns.
  ++generation_;
  if (transfer_) platform::net().cancel(transfer_);
  transfer_ = {};
  if (systemListener_) platform::loop().removeListener(systemListener_);
  systemListener_ = platform::loop().onSystem([this](platform::SystemEvent event) {
    sptools::safe_call("mgr_update.onSystemEvent", nullptr,
                       [this, event] { onSystemEvent(event); });
  });
}

void MgrUpdate::onSystemEvent(platform::SystemEvent event) {
  if (event != platform::SystemEvent::Start && event != platform::SystemEvent::Resume) return;
  if (!checkIsDue()) return;
  sptools::safe_call("mgr_update.checkUpdate", nullptr, [this] { checkUpdate(); });
}

// With no interval, or an interval of 0, a check is due each time and "updateshort" is not read.
// Otherwise minutes become seconds: after a check at 1000, an interval of 2 is due again from
// 1120.
bool MgrUpdate::checkIsDue() const {
  auto& settings = mgr_settings();
  std::optional<double> interval = settings.getNumber(updateIntervalKey);
  if (!interval || *interval == 0) return true;
  const std::optional<double> last = settings.getNumber(updateTimeKey);
  if (settings.getNumber("updateshort") == 1.0) interval = kShortIntervalMinutes;
  return !last || static_cast<double>(now()) - *last >= *interval * 60;
}

std::string MgrUpdate::requestUrl(const std::string& cid) const {
  return cfg().text("updateCheckUrl") + "cid=" + cid +
         "&dvKey=" + platform::device().profile().deviceId + "&ver=" + cfg().text("ver") +
         "&store=" + platform::store().target();
}

std::string MgrUpdate::requestUrl() const {
  const Json testCid = mgr_settings().get("_testupdateCID");
  const std::optional<std::string> cid = keyText(testCid);
  return requestUrl(cid ? *cid : cfg().text("update_CID"));
}

void MgrUpdate::checkUpdate() {
  mgr_settings().set(updateTimeKey, now());
  if (!cfg().flag("enabledUpdateCheck")) return;
  // The service is the studio's own: a build that names none asks nobody.
  if (!cfg().isSet("updateCheckUrl")) {
    LOG_DEBUG(
        "mgr_update.checkUpdate no request: the configuration names no address "
        "(updateCheckUrl)");
    return;
  }
  if (busy) {
    LOG_DEBUG("mgr_update.checkUpdate busy");
    return;
  }
  busy = true;
  const std::string url = requestUrl();
  LOG_DEBUG("mgr_update.checkUpdate", url);
  const std::uint64_t generation = generation_;
  transfer_ = platform::net().request({"GET", url},
                                      [this, generation](const platform::HttpResponse& event) {
                                        if (generation != generation_) return;
                                        transfer_ = {};
                                        sptools::safe_call(
                                            "mgr_update.networkListener", [this] { busy = false; },
                                            [this, &event] { networkListener(event); });
                                      });
}

void MgrUpdate::networkListener(const platform::HttpResponse& event) {
  if (!event.ok()) {
    LOG_DEBUG("mgr_update.networkListener no answer", event.status, event.errorText);
    busy = false;
    return;
  }
  platform::JsonProblem problem;
  const std::optional<Json> response = platform::parseJson(event.body, {}, &problem);
  if (problem.overLimit) {
    LOG_ERROR("mgr_update.networkListener the answer " + problem.what + "; nothing is updated");
    busy = false;
    return;
  }
  if (!response || !response->is_object()) {
    LOG_ERROR("mgr_update.networkListener the answer is not a JSON object");
    busy = false;
    return;
  }
  applyChanges(*response);
  if (!chooseMessage(*response)) {
    busy = false;
    return;
  }
  showMessage();
}

void MgrUpdate::applyChanges(const Json& response) {
  // One save for the whole answer, whatever the number of keys it names.
  Changes changes;
  {
    // The index points into the settings, so its block ends before setMany changes them. With a
    // stored 5, "add" 3 and "update" 10 for the same key queue 8 and then 10.
    const SettingsIndex index(mgr_settings());
    if (auto it = response.find("add"); it != response.end()) applyAdd(*it, index, changes);
    if (auto it = response.find("update"); it != response.end()) applyUpdate(*it, index, changes);
  }
  if (changes.empty()) return;
  for (const auto& change : changes) {
    // If the cached counts were kept, the next writeShowTimes would put them back over those from
    // the answer.
    if (change.first == MsgShowTimesKey) MsgShowTimes = nullptr;  // read afresh on next use
  }
  mgr_settings().setMany(std::move(changes));
}

// A stored value that is not an object is replaced by an empty one, so callers can index the
// result. They get the cache itself; their changes reach the settings only through writeShowTimes.
Json& MgrUpdate::showTimes() {
  if (!MsgShowTimes.is_object()) {
    MsgShowTimes = mgr_settings().getObject(MsgShowTimesKey);
    if (!MsgShowTimes.is_object()) MsgShowTimes = Json::object();
  }
  return MsgShowTimes;
}

void MgrUpdate::writeShowTimes() {
  mgr_settings().set(MsgShowTimesKey, showTimes());
}

bool MgrUpdate::chooseMessage(const Json& response) {
  struct Candidates {
    const char* field;
    bool isVersion;
  };
  std::string versionText;
  bool versionIsNewer = false;
  if (auto it = response.find("ver"); it != response.end()) {
    const auto theirs = readNumber(*it);
    const auto ours = cfg().number("ver");
    if (theirs && ours && *theirs > *ours) {
      versionIsNewer = true;
      versionText = keyText(*it).value_or("");
    }
  }
  for (const Candidates& c : {Candidates{"updateaction", true}, Candidates{"action", false}}) {
    if (c.isVersion && !versionIsNewer) continue;
    auto list = response.find(c.field);
    if (list == response.end() || !list->is_array()) continue;
    for (const Json& message : *list) {
      if (!message.is_object()) continue;
      const auto id = keyText(message.value("ID", Json()));
      const auto limit = platform::numberAt(message, "showtimes");
      if (!id || !limit) continue;  // a message that cannot be counted is never shown
      // With the version in the key, each newer version starts its own count: version "1.4" and ID
      // 7 give "1.4-7", while a plain action uses "7".
      const std::string key = c.isVersion ? versionText + "-" + *id : *id;
      const double count = platform::numberAt(showTimes(), key).value_or(0);
      // A count of -1 marks a message as finished for good, and a limit of 0 means no limit. With
      // a limit of 3, a count of 2 still passes and a count of 3 does not.
      if (count == -1 || !(*limit == 0 || *limit > count)) continue;
      // The first message still due decides the result: if it has another type, the search ends
      // and no later message is considered.
      if (platform::textAt(message, "type") != "messagebox") return false;
      chosen_ = message;
      msgKey = *id;
      msgShowTimes = *limit;
      msgUpdateVer = versionText;
      bUpdateAction = c.isVersion;
      return true;
    }
  }
  return false;
}

// An index other than 1 or 2 gives the third button, so callers must keep to 1 to 3.
MgrUpdate::ButtonRef MgrUpdate::button(int index) {
  switch (index) {
    case 1:
      return {&button1_title, &button1_command, &button1_done};
    case 2:
      return {&button2_title, &button2_command, &button2_done};
    default:
      return {&button3_title, &button3_command, &button3_done};
  }
}

void MgrUpdate::showMessage() {
  for (int i = 1; i <= 3; ++i) {
    const Json record = chosen_.value("button" + std::to_string(i), Json());
    ButtonRef b = button(i);
    *b.title = record.is_object() ? platform::textAt(record, "title").value_or("") : "";
    *b.command = record.is_object() ? platform::textAt(record, "command").value_or("") : "";
    *b.done = record.is_object() && platform::numberAt(record, "done") == 1.0;
  }
  std::vector<std::string> labels;
  // Titles count only without a gap from the first: with titles 1 and 3 but no 2, just the first
  // is shown. A label's position therefore equals its button's index.
  if (!button1_title.empty() && !button2_title.empty() && !button3_title.empty()) {
    labels = {button1_title, button2_title, button3_title};
  } else if (!button1_title.empty() && !button2_title.empty()) {
    labels = {button1_title, button2_title};
  } else if (!button1_title.empty()) {
    labels = {button1_title};
  }
  // Without a label there is no box, and so no answer that could clear busy later. The message's
  // count stays as it was.
  if (labels.empty()) {
    busy = false;
    return;
  }
  const std::uint64_t generation = generation_;
  platform::alerts().show(platform::textAt(chosen_, "title").value_or(""),
                          platform::textAt(chosen_, "text").value_or(""), std::move(labels),
                          [this, generation](int index) {
                            if (generation != generation_) return;
                            sptools::safe_call(
                                "mgr_update.onMessageAnswered", [this] { busy = false; },
                                [this, index] { onMessageAnswered(index); });
                          });
}

// An index outside 1 to 3 only clears busy: nothing is counted, so the message stays due.
void MgrUpdate::onMessageAnswered(int index) {
  if (index >= 1 && index <= 3) {
    const std::string key = bUpdateAction ? msgUpdateVer + "-" + msgKey : msgKey;
    Json& counts = showTimes();
    // Answers are counted, not displays, and only for a message with a limit: a count of 2 becomes
    // 3.
    if (msgShowTimes > 0) {
      counts[key] = static_cast<std::int64_t>(platform::numberAt(counts, key).value_or(0)) + 1;
      writeShowTimes();
    }
    const ButtonRef b = button(index);
    // Comes after the counting so that -1 is the value that remains. It also ends a message
    // without a limit, which is not counted above.
    if (*b.done) {
      counts[key] = -1;
      writeShowTimes();
    }
    if (!b.command->empty()) {
      if (platform::isNetworkOpenableUrl(*b.command)) {
        platform::openUrl(*b.command);
      } else {
        LOG_ERROR("mgr_update refuses to open an address of the update service:", *b.command);
      }
    }
  }
  busy = false;
}

MgrUpdate& mgr_update() {
  static platform::ProcessInstance<MgrUpdate> instance("mgr_update", platform::Layer::Common);
  return *instance;
}
