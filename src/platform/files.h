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

#include "platform/open_file.h"

namespace platform {

enum class Folder { Resource, Documents, Caches, Temporary };

class Files {
 public:
  // Desktop defaults: documents and caches under the XDG data and cache folders, "res" for
  // resources and, made when first needed, a private folder under $TMPDIR (or /tmp).
  Files();
  // Removes the temporary folder this instance made, with what is in it.
  ~Files();
  // A moved-to instance removes the temporary folder it made and takes over the other's.
  Files(Files&& other) noexcept;
  Files& operator=(Files&& other) noexcept;

  // The resource path: several read-only folders, the first that holds a name wins (a variant
  // folder in front of the default game). A folder holds a name when anything is there under it,
  // a link to nothing, a link loop or a FIFO included: such a file is broken, not absent, and
  // the folders behind it are not searched.
  void setResourceFolders(std::vector<std::filesystem::path> folders);
  const std::vector<std::filesystem::path>& resourceFolders() const { return resources_; }
  // Sets a writable folder; it is created on first write. A temporary folder set this way is the
  // caller's: it is used as it is and never removed.
  void setFolder(Folder folder, std::filesystem::path path);
  // The folder itself (for resources, the first of the path). The first ask for the temporary
  // folder makes it: a fresh folder of its own name (mkdtemp), mode 0700, checked to belong to
  // this user; empty when that fails, and then nothing is written there.
  std::filesystem::path folder(Folder folder) const;

  // The full path of a name: for resources, in the first folder that has it (else the first
  // folder). Nothing for names that would leave the folder.
  std::optional<std::filesystem::path> path(std::string_view name, Folder folder) const;

  // No file this program reads needs more; callers that know their files pass a smaller cap.
  static constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

  // The whole file. Nothing for a name that would leave the folder, and (with the reason in
  // `why`: "missing", "is a folder, not a file", "is not a regular file", ...) for what is not a
  // regular readable file or is larger than maxBytes; the size is checked before anything is
  // read, and nothing can block (see open_file.h). Links are followed in the resource and
  // documents folders (where a link to nothing reads as "missing": a write makes the file it
  // names) and refused in the temporary and caches folders, which only the game writes.
  std::optional<std::string> read(std::string_view name, Folder folder,
                                  std::size_t maxBytes = kMaxReadBytes,
                                  std::string* why = nullptr) const;
  // The file opened for reading, by the rules of read(), for a reader that takes a descriptor.
  std::optional<OpenFile> open(std::string_view name, Folder folder,
                               std::string* why = nullptr) const;
  // Whether the name is there in any form (a link to nothing included).
  bool exists(std::string_view name, Folder folder) const;
  // Writes replace the whole file. Resource folders are read-only: writes there fail. On a
  // failure `why` receives the reason, in the words of read().
  bool write(std::string_view name, Folder folder, std::string_view bytes,
             std::string* why = nullptr) const;
  // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
  // so that a crash leaves either the old or the new content, never a mix; the old file's
  // permissions are kept. In the documents folder a name that is a symbolic link keeps the link
  // and replaces its target, and a name that is a folder, a FIFO or a device is refused. In the
  // temporary and caches folders no link is followed: whatever is at the name (a folder aside)
  // is replaced by the file the game wrote. On failure the old file is untouched and `error`
  // (when given) says why (ENOSPC, EROFS, EISDIR, or "not a regular file" in a category of its
  // own).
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
  bool append(std::string_view name, Folder folder, std::string_view bytes,
              std::string* why = nullptr) const;
  bool remove(std::string_view name, Folder folder) const;
  bool rename(std::string_view from, std::string_view to, Folder folder) const;

  // True for a relative name with no "..", no empty name and no NUL byte.
  static bool safeName(std::string_view name);

  // Reads any file by path (command-line tools), as read() does in the documents folder, except
  // that a link to nothing is "is a link to a missing file".
  static std::optional<std::string> readPath(const std::filesystem::path& path,
                                             std::size_t maxBytes = kMaxReadBytes,
                                             std::string* why = nullptr);
  static bool writePath(const std::filesystem::path& path, std::string_view bytes,
                        std::string* why = nullptr);

 private:
  // Opens the name for writing in `mode` (replacing or appending) and writes the bytes to it.
  bool writeThrough(std::string_view name, Folder folder, std::string_view bytes, OpenFor mode,
                    std::string* why) const;
  std::optional<std::filesystem::path> writablePath(std::string_view name, Folder folder,
                                                    std::error_code* error = nullptr) const;
  const std::filesystem::path& temporaryFolder() const;
  // Removes the temporary folder when this instance made it; the next use makes a fresh one.
  void dropTemporary() const;
  friend void removeTemporaryFolders();

  std::vector<std::filesystem::path> resources_;
  std::filesystem::path documents_;
  std::filesystem::path caches_;
  mutable std::optional<std::filesystem::path> temporary_;  // made on first use
  mutable bool madeTemporary_ = false;                      // so it is ours to remove
  bool durable_ = true;
};

// Removes the temporary folders the process made (an instance that is used again makes a fresh
// one). The process ends without destroying its instances, so it calls this on its way out.
void removeTemporaryFolders();

// The process-wide folders.
Files& files();

}  // namespace platform
