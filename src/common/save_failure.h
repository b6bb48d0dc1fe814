// Saves of the player's progress that fail are never silent: why a save failed, in words for the
// error log and as the text that tells the player, and the notice that says so: one error line
// when saving starts failing (again when the reason changes, and one when it works again), and
// one alert per run.
//
//   notice.failed(saveProblemOf(error), error.message());  // the first failure speaks
//   notice.saved();                                         // saving works again
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

enum class SaveProblem {
  DiskFull,        // no space left (or over the quota)
  ReadOnlyDisk,    // the file system is mounted read-only
  NoPermission,    // the folder or file may not be written by us
  FileIsFolder,    // the settings file's name is taken by a folder
  FolderIsFile,    // the documents folder's name (or one above it) is a file
  FileUnreadable,  // the file there could not be read, so it is never replaced this run
  Other,
};

// The problem an error of the files layer stands for.
SaveProblem saveProblemOf(std::error_code error);
// The reason in words for the error log: "the disk is full".
std::string_view saveProblemWords(SaveProblem problem);
// The language key of the alert's message: "saveerror_full".
std::string_view saveProblemStringKey(SaveProblem problem);

class SaveFailureNotice {
 public:
  static constexpr std::string_view kTitleKey = "saveerror_title";
  static constexpr std::string_view kButtonKey = "saveerror_button";

  // A save failed. The first failure of a spell (or one whose problem differs from the last)
  // writes one error line naming `file` and `detail` (the system's words), unless `logged` says
  // the caller already did; the first failure of the run also shows the alert, on a later tick
  // (never inside the save, and after the start-up has loaded the texts).
  void failed(std::string_view file, SaveProblem problem, std::string_view detail,
              bool logged = false);
  // A save worked: after failures, one error line says the progress is on disk again.
  void saved(std::string_view file);

  // The problem of the failing spell; nothing while saves work.
  const std::optional<SaveProblem>& failing() const { return failing_; }
  // True once this run has shown (or posted) the alert.
  bool playerTold() const { return playerTold_; }

 private:
  std::optional<SaveProblem> failing_;
  bool playerTold_ = false;
};
