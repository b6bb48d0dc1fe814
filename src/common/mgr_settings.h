// The settings store: every value that outlives a run (progress, the current round, hint counts,
// preferences, service counters) in one JSON object over shipped defaults, written whole to
// "settings.jsn" in the documents folder on every change.
//
//   Json round = mgr_settings().get("round");      // null when neither player nor defaults have it
//   mgr_settings().set("round", 5);                 // saved before set returns
//   int64_t r = mgr_settings().getInt("round").value_or(1);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/save_failure.h"
#include "platform/json.h"

class MgrSettings {
 public:
  static constexpr std::string_view kFile = "settings.jsn";                 // documents folder
  static constexpr std::string_view kDefaultsFile = "dat/defsettings.jsn";  // resource folder

  // Loads (same as load).
  void init() { load(); }
  // Reads the settings file and the defaults, forgetting what was in memory. A settings file that
  // does not decode to an object is kept aside under a new name and the player starts empty.
  void load();

  // The player's value, else the default, else null. A stored false or 0 hides the default.
  // The value is a copy: change it and hand it back with set.
  Json get(std::string_view key) const;
  // The value get gives, without the copy: it holds until the settings next change.
  const Json& peek(std::string_view key) const;
  // Stores the value (null removes the key, so the default shows again) and saves at once
  // (loading first when nothing was loaded yet).
  // False when the file could not be written; the value is kept in memory either way.
  bool set(std::string_view key, Json value);
  // Stores many values with one save, in order (a later change of a key wins; null removes),
  // in time linear in the number of keys. Same result as set of each, but one write.
  bool setMany(std::vector<std::pair<std::string, Json>> changes);

  // While a batch is open, set and setMany change the values in memory only; when the outermost
  // batch closes, whatever changed is saved once. One player action that changes several keys
  // thus reaches the file whole or not at all.
  //
  //   { MgrSettings::Batch batch(mgr_settings()); settings.set("maxlevel", 2); ... }  // one save
  class Batch {
   public:
    explicit Batch(MgrSettings& settings);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    MgrSettings& settings_;
  };
  // The default for the key; null when the defaults lack it.
  Json getDefault(std::string_view key) const;
  // Writes the whole settings object, replacing the file atomically; writes nothing when the file
  // already holds exactly that text and the last save worked. False when the file could not be
  // written: the old file stays as it was, the values stay in memory, and the failure is told
  // (one error line, one alert a run); the next save tries again. Where the folder lasts only
  // once copied (the browser), the save is done when the copy is: until then it is pending, and
  // a copy that fails is told and tried again as a failed write is.
  bool save();
  // Saves again when the last save failed (a suspend or the end of the game); true when the file
  // holds what memory holds, as far as this run knows.
  bool saveIfUnsaved();
  // What has been told of failed saves.
  const SaveFailureNotice& saveFailures() const { return saveNotice_; }

  enum class SaveStatus {
    Saved,       // the file holds the last save, where it lasts
    Pending,     // the file holds it, but the copy that makes it last is not through yet
    Failed,      // the last save (or its copy) failed: memory holds more than the file
    MemoryOnly,  // the documents folder lasts nowhere beyond the run (a page without storage)
  };
  SaveStatus saveStatus() const;
  // The status for the state dump: {"status": "saved" | "pending" | "failed" | "memory",
  // "problem": the failure's words or null}.
  Json saveStatusAsJson() const;

  // Typed reads that never throw: the player's value when it has the type, else the default when
  // it has, else nothing (a text where a number belongs reads as absent).
  std::optional<double> getNumber(std::string_view key) const;
  std::optional<std::int64_t> getInt(std::string_view key) const;  // whole part of a number
  std::optional<std::string> getText(std::string_view key) const;
  std::optional<bool> getBool(std::string_view key) const;
  Json getObject(std::string_view key) const;  // an object, or null

  // The player's values and the defaults, as loaded and changed.
  const Json& settings() const { return _settings; }
  const Json& defaults() const { return _defsettings; }
  // The text a save writes now: JSON, or "zzz" and its scrambled form when settings_compressed
  // is on and debug mode is off.
  std::string encodedText() const;
  // The name under which the last undecodable settings file was kept aside, if any.
  const std::optional<std::string>& keptAside() const { return keptAside_; }

 private:
  void loadPlayerFile();
  void loadDefaults();
  bool keepAside();
  bool saveOrDefer();
  // The file just written waits for its copy (or is done at once).
  void awaitLasting();
  bool writesZzz() const;
  template <typename T, typename Test>
  std::optional<T> typed(std::string_view key, Test isType) const;

  Json _settings = Json::object();
  Json _defsettings = Json::object();
  // The bytes in the file, as far as this run knows. While set, they are the encoding of
  // _settings: every change goes through set, which saves or forgets them.
  std::optional<std::string> fileHolds_;
  std::optional<std::string> keptAside_;
  bool loaded_ = false;       // set and save load first, so they never save over an unread file
  bool saveRefused_ = false;  // a file that could not be read, or kept aside: never overwrite it
  SaveProblem refusal_ = SaveProblem::FileUnreadable;
  SaveFailureNotice saveNotice_;  // kept across loads: the player is told once a run
  int batchDepth_ = 0;
  bool dirty_ = false;  // changed in memory by a batch and not saved yet
};

// The process-wide settings store.
MgrSettings& mgr_settings();
