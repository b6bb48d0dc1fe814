#include "common/mgr_settings.h"

#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/cfg.h"
#include "common/enc.h"
#include "common/log.h"
#include "common/sptools_json.h"
#include "platform/durability.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/process_state.h"

namespace {

using platform::Folder;
using Members = Json::object_t::Container;

// The members of an object as the vector they are: Json's own lookups search it from the start.
Members& membersOf(Json& object) {
  return static_cast<Members&>(object.get_ref<Json::object_t&>());
}

std::string asideName(int attempt) {
  const auto now = platform::loop().clock().wallSeconds();
  std::string name = "settings.broken-";
  name += std::to_string(now);
  if (attempt > 0) {
    name += '-';
    name += std::to_string(attempt);
  }
  return name + ".jsn";
}

}  // namespace

void MgrSettings::load() {
  loaded_ = true;
  _settings = Json::object();
  _defsettings = Json::object();
  fileHolds_.reset();
  keptAside_.reset();
  saveRefused_ = false;
  dirty_ = false;
  // An atomic replace killed half-way leaves its temporary file beside the settings.
  platform::files().removeStaleTemporaries(kFile, Folder::Documents);
  loadPlayerFile();
  loadDefaults();
}

void MgrSettings::loadPlayerFile() {
  std::string why;
  const auto bytes =
      platform::files().read(kFile, Folder::Documents, platform::kMaxJsonBytes, &why);
  if (!bytes && why == "missing") return;  // the first run
  if (!bytes && why.starts_with("cannot be read")) {
    // The player's progress may be whole behind a permission: never replace it, nor move it.
    saveRefused_ = true;
    refusal_ = SaveProblem::FileUnreadable;
    LOG_ERROR("mgr_settings.load settings.jsn " + why +
              "; playing from memory, nothing is saved this run");
    return;
  }
  bool refused = !bytes;  // a folder, unreadable, or over the size cap
  if (bytes) {
    const std::string text = enc().fromZzz(*bytes);
    platform::JsonProblem problem;
    auto decoded = platform::parseJson(text, {}, &problem);
    // Text that is not JSON is the protected decoder's error, with its two lines.
    if (!decoded && !problem.overLimit) decoded = sptools::safeJsnDecode(text);
    if (decoded && decoded->is_object()) {
      _settings = std::move(*decoded);
      fileHolds_ = *bytes;
      return;
    }
    refused = problem.overLimit;
    why = problem.what;
  }
  // Never overwrite the player's only copy: keep it aside and start empty.
  if (keepAside()) {
    if (refused) {
      LOG_ERROR("mgr_settings.load settings.jsn " + why + "; kept aside as " + *keptAside_ +
                ", starting with no settings");
    } else {
      LOG_ERROR("mgr_settings.load settings.jsn does not decode; kept aside as", *keptAside_);
    }
  } else {
    saveRefused_ = true;
    refusal_ = SaveProblem::Other;
    LOG_ERROR("mgr_settings.load settings.jsn " + (refused ? why : "does not decode") +
              " and cannot be kept aside; settings will not be saved this run");
  }
}

bool MgrSettings::keepAside() {
  auto& files = platform::files();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = asideName(attempt);
    if (files.exists(name, Folder::Documents)) continue;
    if (!files.rename(kFile, name, Folder::Documents)) return false;
    keptAside_ = name;
    return true;
  }
  return false;
}

void MgrSettings::loadDefaults() {
  std::string why;
  auto decoded = sptools::decodeJsonFile(
      platform::files().read(kDefaultsFile, Folder::Resource, platform::kMaxJsonBytes, &why),
      "res/" + std::string(kDefaultsFile), "no settings have defaults");
  if (decoded && decoded->is_object()) {
    _defsettings = std::move(*decoded);
  } else {
    LOG_ERROR("mgr_settings.load no res/dat/defsettings.jsn is nil");
  }
}

Json MgrSettings::get(std::string_view key) const {
  return peek(key);
}

const Json& MgrSettings::peek(std::string_view key) const {
  static const Json kNone;
  // A null in the file is no value (the key reads as absent), so the default shows through.
  const auto it = _settings.find(key);
  if (it != _settings.end() && !it->is_null()) return *it;
  const auto fallback = _defsettings.find(key);
  return fallback == _defsettings.end() ? kNone : *fallback;
}

Json MgrSettings::getDefault(std::string_view key) const {
  const auto it = _defsettings.find(key);
  return it == _defsettings.end() ? Json() : *it;
}

bool MgrSettings::set(std::string_view key, Json value) {
  if (!loaded_) load();  // a save before loading would replace the player's file with one key
  const auto it = _settings.find(key);
  const bool unchanged =
      value.is_null() ? it == _settings.end() : it != _settings.end() && *it == value;
  // The file already holds exactly these values in the form a save would write: nothing to
  // encode or write (the hint state is stored, mostly unchanged, on every key press).
  if (unchanged && !dirty_ && fileHolds_ && !saveNotice_.failing() &&
      fileHolds_->starts_with(Enc::kMarker) == writesZzz()) {
    return true;
  }
  if (unchanged && batchDepth_ > 0) return true;
  if (value.is_null()) {
    _settings.erase(std::string(key));
  } else {
    _settings[std::string(key)] = std::move(value);
  }
  return saveOrDefer();
}

bool MgrSettings::setMany(std::vector<std::pair<std::string, Json>> changes) {
  if (!loaded_) load();
  Members& members = membersOf(_settings);
  // The index points into keys that stay put: the members' (no reallocation once reserved) and
  // the changes' own (copied, never moved, into new members).
  members.reserve(members.size() + changes.size());
  std::unordered_map<std::string_view, std::size_t> position;
  position.reserve(members.size() + changes.size());
  for (std::size_t i = 0; i < members.size(); ++i) position.emplace(members[i].first, i);
  std::vector<bool> removed(members.capacity(), false);
  bool anyRemoved = false;
  for (auto& [key, value] : changes) {
    const auto [found, isNew] = position.try_emplace(key, members.size());
    if (isNew) {
      if (value.is_null()) {
        position.erase(found);
        continue;
      }
      members.emplace_back(key, std::move(value));
      continue;
    }
    removed[found->second] = value.is_null();
    anyRemoved = anyRemoved || value.is_null();
    members[found->second].second = std::move(value);
  }
  if (anyRemoved) {
    Json kept = Json::object();
    Members& keptMembers = membersOf(kept);
    keptMembers.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (!removed[i]) keptMembers.emplace_back(members[i].first, std::move(members[i].second));
    }
    _settings = std::move(kept);
  }
  return saveOrDefer();
}

bool MgrSettings::saveOrDefer() {
  if (batchDepth_ == 0) return save();
  dirty_ = true;
  return true;
}

MgrSettings::Batch::Batch(MgrSettings& settings) : settings_(settings) {
  ++settings_.batchDepth_;
}

MgrSettings::Batch::~Batch() {
  if (--settings_.batchDepth_ > 0 || !settings_.dirty_) return;
  settings_.save();
}

bool MgrSettings::writesZzz() const {
  return !cfg().flag("debug") && cfg().flag("settings_compressed");
}

std::string MgrSettings::encodedText() const {
  std::string text = platform::dumpJson(_settings);
  return writesZzz() ? enc().toZzz(text) : text;
}

bool MgrSettings::save() {
  if (!loaded_) load();
  if (saveRefused_) {
    dirty_ = false;
    saveNotice_.failed(kFile, refusal_, "", true);  // the load has said why
    return false;
  }
  std::string text = encodedText();
  // The hint state is stored on every key press: the same text is not written again, unless the
  // last save failed (a copy to lasting storage that failed leaves the text in the file).
  if (fileHolds_ == text && !saveNotice_.failing()) return true;
  dirty_ = false;
  std::error_code error;
  if (!platform::files().writeAtomic(kFile, Folder::Documents, text, &error)) {
    // The old file is whole; forgetting what it holds makes every later save try again.
    fileHolds_.reset();
    saveNotice_.failed(kFile, saveProblemOf(error), error.message());
    return false;
  }
  fileHolds_ = std::move(text);
  awaitLasting();
  return true;
}

void MgrSettings::awaitLasting() {
  using platform::Durability;
  const Durability::State state = platform::durability().wrote({
      .lasted =
          [this] {
            // A write failed since (the file holds less than memory) is not mended by this copy.
            if (fileHolds_) saveNotice_.saved(kFile);
          },
      .failed =
          [this](const Durability::Failure& failure) {
            saveNotice_.failed(kFile, saveProblemOf(failure.error), failure.detail);
          },
  });
  if (state != Durability::State::Waiting) saveNotice_.saved(kFile);
}

MgrSettings::SaveStatus MgrSettings::saveStatus() const {
  using platform::Durability;
  if (saveNotice_.failing()) return SaveStatus::Failed;
  switch (platform::durability().state()) {
    case Durability::State::Waiting:
      return SaveStatus::Pending;
    case Durability::State::Failed:
      return SaveStatus::Failed;
    case Durability::State::MemoryOnly:
      return SaveStatus::MemoryOnly;
    case Durability::State::Lasting:
      break;
  }
  return platform::durability().storage() == Durability::Storage::MemoryOnly
             ? SaveStatus::MemoryOnly
             : SaveStatus::Saved;
}

Json MgrSettings::saveStatusAsJson() const {
  constexpr const char* kNames[] = {"saved", "pending", "failed", "memory"};
  Json status = Json::object();
  status["status"] = kNames[static_cast<int>(saveStatus())];
  status["problem"] = nullptr;
  if (const auto& failing = saveNotice_.failing()) {
    status["problem"] = std::string(saveProblemWords(*failing));
  }
  return status;
}

bool MgrSettings::saveIfUnsaved() {
  if (!saveNotice_.failing()) return true;
  return !saveRefused_ && save();
}

template <typename T, typename Test>
std::optional<T> MgrSettings::typed(std::string_view key, Test isType) const {
  for (const Json* source : {&_settings, &_defsettings}) {
    const auto it = source->find(key);
    if (it != source->end() && isType(*it)) return it->template get<T>();
  }
  return std::nullopt;
}

std::optional<double> MgrSettings::getNumber(std::string_view key) const {
  return typed<double>(key, [](const Json& v) { return v.is_number(); });
}

std::optional<std::int64_t> MgrSettings::getInt(std::string_view key) const {
  const auto number = getNumber(key);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  constexpr double kLimit = 9.0e18;
  if (std::fabs(*number) > kLimit) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

std::optional<std::string> MgrSettings::getText(std::string_view key) const {
  return typed<std::string>(key, [](const Json& v) { return v.is_string(); });
}

std::optional<bool> MgrSettings::getBool(std::string_view key) const {
  return typed<bool>(key, [](const Json& v) { return v.is_boolean(); });
}

Json MgrSettings::getObject(std::string_view key) const {
  return typed<Json>(key, [](const Json& v) { return v.is_object(); }).value_or(Json());
}

MgrSettings& mgr_settings() {
  static platform::ProcessInstance<MgrSettings> instance("mgr_settings", platform::Layer::Common);
  return *instance;
}
