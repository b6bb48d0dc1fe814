// The four folders of the platform and whole-file access to them. Names are relative to their
// folder; a name that is absolute or climbs out with ".." is refused, so names built from outside
// input (downloads, caches) can never leave their folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

enum class Folder { Resource, Documents, Caches, Temporary };

class Files {
 public:
  // Desktop defaults: documents and caches under the XDG data and cache folders, "res" for
  // resources and a per-process folder under the system temporary folder.
  Files();

  // The resource path: several read-only folders, the first that holds a name wins (a variant
  // folder in front of the default game).
  void setResourceFolders(std::vector<std::filesystem::path> folders);
  const std::vector<std::filesystem::path>& resourceFolders() const { return resources_; }
  // Sets a writable folder; it is created on first write.
  void setFolder(Folder folder, std::filesystem::path path);
  // The folder itself (for resources, the first of the path).
  std::filesystem::path folder(Folder folder) const;

  // The full path of a name: for resources, in the first folder that has it (else the first
  // folder). Nothing for names that would leave the folder.
  std::optional<std::filesystem::path> path(std::string_view name, Folder folder) const;

  // No file this program reads needs more; callers that know their files pass a smaller cap.
  static constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

  // The whole file. Nothing for a name that would leave the folder, and (with the reason in
  // `why`: "missing", "is a folder", ...) for what is not a regular readable file or is larger
  // than maxBytes; the size is checked before anything is read.
  std::optional<std::string> read(std::string_view name, Folder folder,
                                  std::size_t maxBytes = kMaxReadBytes,
                                  std::string* why = nullptr) const;
  bool exists(std::string_view name, Folder folder) const;
  // Writes replace the whole file. Resource folders are read-only: writes there fail.
  bool write(std::string_view name, Folder folder, std::string_view bytes) const;
  // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
  // so that a crash leaves either the old or the new content, never a mix. A name that is a
  // symbolic link keeps the link and replaces its target; the old file's permissions are kept.
  // On failure the old file is untouched and `error` (when given) says why (ENOSPC, EROFS, ...).
  bool writeAtomic(std::string_view name, Folder folder, std::string_view bytes,
                   std::error_code* error = nullptr) const;
  // Whether writeAtomic flushes to disk (on by default). A tool whose documents folder is
  // scratch, deleted when it ends, turns it off: the replace stays atomic, only not durable.
  void setDurableWrites(bool durable) { durable_ = durable; }
  // Removes the temporary files that writeAtomic of this name left when it was killed half-way,
  // and nothing else.
  void removeStaleTemporaries(std::string_view name, Folder folder) const;
  // The start of the temporary files' names of an atomic write of `name` (six letters follow):
  // hidden, and marked as ours, so that no file a player keeps beside it can match.
  static std::string temporaryPrefix(std::string_view name);
  bool append(std::string_view name, Folder folder, std::string_view bytes) const;
  bool remove(std::string_view name, Folder folder) const;
  bool rename(std::string_view from, std::string_view to, Folder folder) const;

  // True for a relative name with no "..", no empty name and no NUL byte.
  static bool safeName(std::string_view name);

  // Reads any file by path (command-line tools), as read() does.
  static std::optional<std::string> readPath(const std::filesystem::path& path,
                                             std::size_t maxBytes = kMaxReadBytes,
                                             std::string* why = nullptr);
  static bool writePath(const std::filesystem::path& path, std::string_view bytes);

 private:
  std::optional<std::filesystem::path> writablePath(std::string_view name, Folder folder,
                                                    std::error_code* error = nullptr) const;

  std::vector<std::filesystem::path> resources_;
  std::filesystem::path documents_;
  std::filesystem::path caches_;
  std::filesystem::path temporary_;
  bool durable_ = true;
};

// The process-wide folders.
Files& files();

}  // namespace platform
