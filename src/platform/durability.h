// When a write to the documents folder lasts, so that a save is called done only once it would
// outlive the process (or the page). On the desktop a file lasts once it is renamed into place
// (writeAtomic has flushed it to disk first): every write lasts at once. The browser keeps the
// folder in memory and copies it to IndexedDB afterwards, one copy at a time; a write lasts once
// a copy that holds it has committed, and waits until then. A page without IndexedDB (a private
// window) keeps the folder in memory only; it says so once, on its own, not at every save.
//
//   const auto state = durability().wrote({.lasted = onLasted, .failed = onFailed});  // writer
//   durability().lasted(through);            // the storage's word on a copy, later
//
// Marks order the folder's changes: the storage hands them out, and a copy holds every change up
// to its mark. Only the latest write waits: its listener replaces the one before it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

namespace platform {

class Durability {
 public:
  using Mark = std::uint64_t;

  // Where the folder's writes last.
  enum class Storage {
    AtOnce,      // on the disk, once renamed into place (the desktop)
    Later,       // once a copy to lasting storage commits (the browser's IndexedDB)
    MemoryOnly,  // nowhere beyond the run
  };
  // The latest write, as far as lasting goes.
  enum class State { Lasting, Waiting, Failed, MemoryOnly };

  // A copy that failed: the error in the files layer's terms (ENOSPC for a full quota) and the
  // storage's own words.
  struct Failure {
    std::error_code error;
    std::string detail;
  };
  // Told of the latest write once the storage has spoken: a copy holding it committed (also
  // after one failed), or the copy that held it failed.
  struct Listener {
    std::function<void()> lasted;
    std::function<void(const Failure&)> failed;
  };

  // ---- The storage's side (the browser's backend) ----------------------------------------------
  // Writes last once a copy holding them commits; `latestChange` gives the mark of the folder's
  // latest change (the change a write just made).
  void lastLater(std::function<Mark()> latestChange);
  // Writes last nowhere: the folder lives in memory for the run.
  void keepInMemoryOnly();
  Storage storage() const { return storage_; }
  // A copy holding the changes up to `through` committed.
  void lasted(Mark through);
  // A copy holding the changes up to `through` failed. A write after `through` is not concerned:
  // the storage copies again whenever changes came during a copy, and that copy speaks for it.
  void failed(Mark through, const Failure& failure);

  // ---- The writer's side -----------------------------------------------------------------------
  // A write is in place: its state from now on (Lasting at once on the desktop). The listener
  // hears what the storage says of it later, until a newer write replaces it.
  State wrote(Listener listener = {});
  // The latest write's state (Lasting when nothing was written).
  State state() const { return state_; }

 private:
  Storage storage_ = Storage::AtOnce;
  std::function<Mark()> latestChange_;
  Mark awaited_ = 0;  // the latest write's mark
  State state_ = State::Lasting;
  Listener listener_;
};

// The process-wide durability of the documents folder.
Durability& durability();

}  // namespace platform
