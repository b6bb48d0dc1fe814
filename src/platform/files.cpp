#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/diagnostics.h"

#include "platform/process_state.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// The variable counts only when it holds an absolute path; unset, empty or relative values fall
// back to HOME. With HOME=/home/a and ".cache" the result lies below /home/a/.cache. Without HOME
// it is relative to the working directory.
fs::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
  if (const char* value = std::getenv(variable); value != nullptr && *value == '/') {
    return fs::path(value) / "wordpic";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / fallbackBelowHome / "wordpic";
}

// The file a chain of symbolic links ends at (the path itself when it is no link). A chain that
// loops ends after a bound and the last link is replaced as a plain file would be.
fs::path followLinks(fs::path path) {
  constexpr int kMaxLinks = 40;
  std::error_code ec;
  for (int i = 0; i < kMaxLinks && fs::is_symlink(path, ec); ++i) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    // A relative link target counts from the link's own folder, not the working directory: /d/save
    // pointing to ../x/save becomes /d/../x/save.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

bool ensureParent(const fs::path& path, std::error_code& ec) {
  fs::create_directories(path.parent_path(), ec);
  return !ec;
}

// Gives false, with errno's reason in `error` when the caller asked for one.
bool failed(std::error_code* error, int code) {
  if (error) *error = std::error_code(code, std::generic_category());
  return false;
}

// What no errno names: a FIFO, a device or a socket where a file of the player's should be.
class NotRegularCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "files"; }
  std::string message(int) const override { return "not a regular file"; }
};

std::error_code notRegularFile() {
  static const NotRegularCategory category;
  return {1, category};
}

// Writes all bytes to a file descriptor, retrying short writes.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal arrived before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void setWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// The game alone writes its temporary and caches folders: a link there was not made by it.
Links linksIn(Folder folder) {
  return folder == Folder::Temporary || folder == Folder::Caches ? Links::Refuse : Links::Follow;
}

// Whether a resource folder holds the name: anything under it, or anything but a folder in the
// way of it (a link to nothing where its folder should be stands for the name as well).
bool layerHolds(const fs::path& layer, std::string_view name) {
  if (presentInAnyForm(layer / name)) return true;
  fs::path prefix = layer;
  for (const auto& part : fs::path(name).parent_path()) {
    prefix /= part;
    if (!presentInAnyForm(prefix)) return false;
    std::error_code ec;
    if (!fs::is_directory(prefix, ec)) return true;
  }
  return false;
}

// Why the file at the name cannot be replaced, when it cannot: a folder anywhere, and in the
// player's folders anything but a regular file (a link whose chain loops is replaced at its end).
std::optional<std::error_code> notReplaceable(const fs::path& target, Folder folder) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return std::error_code(EISDIR, std::generic_category());
  if (linksIn(folder) == Links::Follow && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    return notRegularFile();
  }
  return std::nullopt;
}

// Every instance that made a temporary folder, for the end of the process.
std::vector<const Files*>& madeTemporaries() {
  // Never destroyed: the process-wide instance removes its folder after other statics are gone.
  static auto* made = new std::vector<const Files*>;
  return *made;
}

void handOver(const Files* from, const Files* to) {
  std::replace(madeTemporaries().begin(), madeTemporaries().end(), from, to);
}

// A fresh folder for this run alone: a name no one could have taken before (mkdtemp), then
// checked to be a folder of ours that no one else may enter.
std::optional<fs::path> makePrivateTemporary() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base != nullptr && *base == '/') ? base : "/tmp";
  pattern += "/wordpic-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    warn("files: cannot make a temporary folder " + pattern + ": " + std::strerror(errno) +
         "; downloads and snapshots are not kept");
    return std::nullopt;
  }
  struct stat info {};
  if (::lstat(pattern.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
    warn("files: the temporary folder " + pattern +
         " is not a private folder of this user; downloads and snapshots are not kept");
    return std::nullopt;
  }
  return fs::path(pattern);
}

}  // namespace

Files::Files()
    : resources_{fs::path("res")},
      documents_(xdgFolder("XDG_DATA_HOME", ".local/share")),
      caches_(xdgFolder("XDG_CACHE_HOME", ".cache")) {}

Files::~Files() {
  dropTemporary();
}

Files::Files(Files&& other) noexcept
    : resources_(std::move(other.resources_)),
      documents_(std::move(other.documents_)),
      caches_(std::move(other.caches_)),
      temporary_(std::exchange(other.temporary_, std::nullopt)),
      madeTemporary_(std::exchange(other.madeTemporary_, false)),
      durable_(other.durable_) {
  if (madeTemporary_) handOver(&other, this);
}

Files& Files::operator=(Files&& other) noexcept {
  if (this == &other) return *this;
  dropTemporary();
  resources_ = std::move(other.resources_);
  documents_ = std::move(other.documents_);
  caches_ = std::move(other.caches_);
  temporary_ = std::exchange(other.temporary_, std::nullopt);
  madeTemporary_ = std::exchange(other.madeTemporary_, false);
  durable_ = other.durable_;
  if (madeTemporary_) handOver(&other, this);
  return *this;
}

void Files::dropTemporary() const {
  if (madeTemporary_ && temporary_) {
    std::error_code ec;
    fs::remove_all(*temporary_, ec);  // links inside are removed, never followed
    auto& made = madeTemporaries();
    made.erase(std::remove(made.begin(), made.end(), this), made.end());
  }
  madeTemporary_ = false;
  temporary_.reset();
}

// An empty list is ignored, so resources_ keeps at least one entry, which the front() calls in
// folder() and path() rely on.
void Files::setResourceFolders(std::vector<fs::path> folders) {
  if (!folders.empty()) resources_ = std::move(folders);
}

void Files::setFolder(Folder folder, fs::path path) {
  switch (folder) {
    case Folder::Resource:
      resources_ = {std::move(path)};
      break;
    case Folder::Documents:
      documents_ = std::move(path);
      break;
    case Folder::Caches:
      caches_ = std::move(path);
      break;
    case Folder::Temporary:
      dropTemporary();
      temporary_ = std::move(path);
      break;
  }
}

const fs::path& Files::temporaryFolder() const {
  if (!temporary_) {
    auto made = makePrivateTemporary();
    madeTemporary_ = made.has_value();
    temporary_ = made.value_or(fs::path());
    if (madeTemporary_) madeTemporaries().push_back(this);
  }
  return *temporary_;
}

fs::path Files::folder(Folder folder) const {
  switch (folder) {
    case Folder::Resource:
      return resources_.front();
    case Folder::Documents:
      return documents_;
    case Folder::Caches:
      return caches_;
    case Folder::Temporary:
      return temporaryFolder();
  }
  return {};
}

// Judges the text alone, without touching the disk. Parts are compared whole, so "a..b" passes
// while "a/../b" is refused even though it would end up inside. A NUL would cut the name short in
// the system calls.
bool Files::safeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  const fs::path path(name);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<fs::path> Files::path(std::string_view name, Folder folder) const {
  if (!safeName(name)) return std::nullopt;
  if (folder == Folder::Resource) {
    for (const auto& dir : resources_) {
      if (layerHolds(dir, name)) return dir / name;
    }
    return resources_.front() / name;
  }
  const fs::path base = this->folder(folder);
  if (base.empty()) return std::nullopt;  // a temporary folder that could not be made
  return base / name;
}

std::optional<fs::path> Files::writablePath(std::string_view name, Folder folder,
                                            std::error_code* error) const {
  if (folder == Folder::Resource) {
    failed(error, EROFS);
    return std::nullopt;
  }
  auto full = path(name, folder);
  if (!full) {
    failed(error, EINVAL);
    return std::nullopt;
  }
  std::error_code ec;
  if (!ensureParent(*full, ec)) {
    if (error) *error = ec;
    return std::nullopt;
  }
  return full;
}

std::optional<std::string> Files::readPath(const fs::path& path, std::size_t maxBytes,
                                           std::string* why) {
  auto file = OpenFile::open(path, OpenFor::Read, Links::Follow, why);
  return file ? file->readAll(maxBytes, why) : std::nullopt;
}

bool Files::writePath(const fs::path& path, std::string_view bytes, std::string* why) {
  auto file = OpenFile::open(path, OpenFor::Replace, Links::Follow, why);
  return file && file->writeAll(bytes, why) && file->close(why);
}

std::optional<OpenFile> Files::open(std::string_view name, Folder folder, std::string* why) const {
  const auto full = path(name, folder);
  if (!full) {
    setWhy(why, "is not a name inside its folder");
    return std::nullopt;
  }
  std::string reason;
  auto file = OpenFile::open(*full, OpenFor::Read, linksIn(folder), &reason);
  // In the player's folder a link to nothing is a file not made yet: a write makes it there.
  if (!file && folder == Folder::Documents && reason == "is a link to a missing file") {
    reason = "missing";
  }
  if (!file) setWhy(why, std::move(reason));
  return file;
}

std::optional<std::string> Files::read(std::string_view name, Folder folder, std::size_t maxBytes,
                                       std::string* why) const {
  auto file = open(name, folder, why);
  return file ? file->readAll(maxBytes, why) : std::nullopt;
}

bool Files::exists(std::string_view name, Folder folder) const {
  const auto full = path(name, folder);
  return full && presentInAnyForm(*full);
}

bool Files::write(std::string_view name, Folder folder, std::string_view bytes,
                  std::string* why) const {
  return writeThrough(name, folder, bytes, OpenFor::Replace, why);
}

bool Files::writeThrough(std::string_view name, Folder folder, std::string_view bytes, OpenFor mode,
                         std::string* why) const {
  std::error_code error;
  const auto full = writablePath(name, folder, &error);
  if (!full) {
    setWhy(why, "cannot be written: " + error.message());
    return false;
  }
  auto file = OpenFile::open(*full, mode, linksIn(folder), why);
  return file && file->writeAll(bytes, why) && file->close(why);
}

// Only the last part of the name is used: "saves/a" gives ".a.wordpic-save-". writeAtomic() and
// removeStaleTemporaries() must both build it from the link's final target, or leftovers would not
// be found.
std::string Files::temporaryPrefix(std::string_view name) {
  std::string prefix = ".";
  prefix += fs::path(name).filename().string();
  prefix += ".wordpic-save-";
  return prefix;
}

bool Files::writeAtomic(std::string_view name, Folder folder, std::string_view bytes,
                        std::error_code* error) const {
  const auto full = writablePath(name, folder, error);
  if (!full) return false;
  // In the player's folder a name that is a link stays a link: its target is what gets replaced.
  const fs::path target = linksIn(folder) == Links::Follow ? followLinks(*full) : *full;
  if (auto refused = notReplaceable(target, folder)) {
    if (error) *error = *refused;
    return false;
  }
  std::string temp = (target.parent_path() / temporaryPrefix(target.filename().string())).string();
  temp += "XXXXXX";
  // mkstemp makes a new file only (O_EXCL): a link planted under the name is never followed.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return failed(error, errno);
  // The new file keeps the old one's permissions (a new file stays private to its owner).
  struct stat old {};
  const bool keptMode = ::stat(target.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
  const bool written = keptMode && writeAll(fd, bytes) && (!durable_ || ::fsync(fd) == 0);
  int why = written ? 0 : (errno != 0 ? errno : EIO);
  const bool closed = ::close(fd) == 0;
  if (written && !closed) why = errno;
  if (written && closed && ::rename(temp.c_str(), target.c_str()) != 0) why = errno;
  if (why != 0) {
    ::unlink(temp.c_str());
    return failed(error, why);
  }
  if (!durable_) return true;
  // Make the rename itself durable.
  const int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

void Files::removeStaleTemporaries(std::string_view name, Folder folder) const {
  const auto full = path(name, folder);
  if (!full || folder == Folder::Resource) return;
  const fs::path target = linksIn(folder) == Links::Follow ? followLinks(*full) : *full;
  const std::string prefix = temporaryPrefix(target.filename().string());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.size() == prefix.size() + 6 && entryName.starts_with(prefix)) {
      fs::remove(entry.path(), ec);
    }
  }
}

bool Files::append(std::string_view name, Folder folder, std::string_view bytes,
                   std::string* why) const {
  return writeThrough(name, folder, bytes, OpenFor::Append, why);
}

// Also false when there was nothing to remove.
bool Files::remove(std::string_view name, Folder folder) const {
  const auto full = writablePath(name, folder);
  std::error_code ec;
  return full && fs::remove(*full, ec);
}

// Both names lie in the same folder kind, and an existing target file is replaced.
bool Files::rename(std::string_view from, std::string_view to, Folder folder) const {
  const auto source = writablePath(from, folder);
  const auto target = writablePath(to, folder);
  if (!source || !target) return false;
  std::error_code ec;
  fs::rename(*source, *target, ec);
  return !ec;
}

void removeTemporaryFolders() {
  while (!madeTemporaries().empty()) madeTemporaries().back()->dropTemporary();
}

Files& files() {
  static ProcessInstance<Files> instance("files");
  return *instance;
}

}  // namespace platform
