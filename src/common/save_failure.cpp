/*
 * Sorts file errors into a few problems and gives each one its log words and its language key. The
 * notice remembers two things: the problem of the current run of failures, which decides when an
 * error line is due, and a flag that is never cleared here, which limits the alert to one. A
 * failure is logged at once, while its alert waits for the loop.
 */
#include "common/save_failure.h"

#include <cerrno>
#include <string>

#include "common/log.h"
#include "common/mgr_lang.h"
#include "platform/loop.h"
#include "platform/native/alert.h"

SaveProblem saveProblemOf(std::error_code error) {
  // The errno constants below have their meaning only in these two categories; an equal number
  // from another category would be misread, so it becomes Other.
  if (error.category() != std::generic_category() && error.category() != std::system_category()) {
    return SaveProblem::Other;
  }
  switch (error.value()) {
    case ENOSPC:
    case EDQUOT:
      return SaveProblem::DiskFull;
    case EROFS:
      return SaveProblem::ReadOnlyDisk;
    case EACCES:
    case EPERM:
      return SaveProblem::NoPermission;
    case EISDIR:
      return SaveProblem::FileIsFolder;
    case ENOTDIR:
      return SaveProblem::FolderIsFile;
    default:
      return SaveProblem::Other;
  }
}

std::string_view saveProblemWords(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::DiskFull:
      return "the disk is full";
    case SaveProblem::ReadOnlyDisk:
      return "the disk is read-only";
    case SaveProblem::NoPermission:
      return "the documents folder may not be written";
    case SaveProblem::FileIsFolder:
      return "the file's name is taken by a folder";
    case SaveProblem::FolderIsFile:
      return "the documents folder is a file";
    case SaveProblem::FileUnreadable:
      return "the file there cannot be read, so it is not replaced";
    case SaveProblem::Other:
      break;
  }
  return "the file cannot be written";
}

std::string_view saveProblemStringKey(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::DiskFull:
      return "saveerror_full";
    case SaveProblem::ReadOnlyDisk:
      return "saveerror_readonly";
    case SaveProblem::NoPermission:
      return "saveerror_permission";
    case SaveProblem::FileIsFolder:
      return "saveerror_isfolder";
    case SaveProblem::FolderIsFile:
      return "saveerror_folderisfile";
    case SaveProblem::FileUnreadable:
      return "saveerror_unreadable";
    case SaveProblem::Other:
      break;
  }
  return "saveerror_other";
}

namespace {

void showAlert(SaveProblem problem) {
  const auto& lang = mgr_lang();
  const std::string key(saveProblemStringKey(problem));
  const auto id =
      platform::alerts().show(lang.getString(SaveFailureNotice::kTitleKey), lang.getString(key),
                              {lang.getString(SaveFailureNotice::kButtonKey)});
  platform::alerts().setCancelButton(id, 1);  // its one button only closes it
}

}  // namespace

void SaveFailureNotice::failed(std::string_view file, SaveProblem problem, std::string_view detail,
                               bool logged) {
  // An empty failing_ differs from every problem, so a first failure passes this test. DiskFull,
  // DiskFull, NoPermission gives two lines, for the first and the third. With `logged` set the
  // problem is still stored, so a repeat of it stays quiet.
  if (failing_ != problem && !logged) {
    std::string line = "mgr_settings.save ";
    line += file;
    line += " cannot be saved: ";
    line += saveProblemWords(problem);
    if (!detail.empty()) {
      line += " (";
      line += detail;
      line += ")";
    }
    line += "; the progress is kept in memory and saving is tried again";
    LOG_ERROR(line);
  }
  failing_ = problem;
  if (playerTold_) return;
  // Set before posting, so a second failure that comes before the loop runs the task cannot queue
  // another alert.
  playerTold_ = true;
  // The task captures the problem by value and not the notice, so it does not depend on the notice
  // still existing.
  platform::loop().post([problem] { showAlert(problem); });
}

void SaveFailureNotice::saved(std::string_view file) {
  if (!failing_) return;
  // Forgetting the problem lets the same one be logged again if saving fails later.
  failing_.reset();
  LOG_ERROR("mgr_settings.save " + std::string(file) + " saved again");
}
