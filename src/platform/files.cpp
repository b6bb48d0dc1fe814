#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
  if (const char* value = std::getenv(variable); value != nullptr && *value == '/') {
    return fs::path(value) / "wordpic";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / fallbackBelowHome / "wordpic";
}

// Writes all bytes to a file descriptor, retrying short writes.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is no link). A chain that
// loops ends after a bound and the last link is replaced as a plain file would be.
fs::path followLinks(fs::path path) {
  constexpr int kMaxLinks = 40;
  std::error_code ec;
  for (int i = 0; i < kMaxLinks && fs::is_symlink(path, ec); ++i) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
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

}  // namespace

Files::Files()
    : resources_{fs::path("res")},
      documents_(xdgFolder("XDG_DATA_HOME", ".local/share")),
      caches_(xdgFolder("XDG_CACHE_HOME", ".cache")),
      temporary_(fs::temp_directory_path() / ("wordpic-" + std::to_string(::getpid()))) {}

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
      temporary_ = std::move(path);
      break;
  }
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
      return temporary_;
  }
  return {};
}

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
      std::error_code ec;
      fs::path candidate = dir / name;
      if (fs::exists(candidate, ec)) return candidate;
    }
    return resources_.front() / name;
  }
  return this->folder(folder) / name;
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
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  auto tooLarge = [&](std::uintmax_t size) {
    return fail("is " + std::to_string(size) + " bytes, larger than " + std::to_string(maxBytes) +
                " (the cap)");
  };
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return fail("missing");
  if (ec) return fail("cannot be read: " + ec.message());
  if (status.type() == fs::file_type::directory) return fail("is a folder, not a file");
  if (status.type() != fs::file_type::regular) return fail("is not a regular file");
  // Non-blocking, so a file swapped for a FIFO after the check above cannot hang us.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("is not a regular file");
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) return tooLarge(size);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t have = 0;
  while (true) {
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) return tooLarge(bytes.size());  // it grew while we read
      bytes.resize(std::min(bytes.size() + 4096, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return bytes;
}

bool Files::writePath(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::optional<std::string> Files::read(std::string_view name, Folder folder, std::size_t maxBytes,
                                       std::string* why) const {
  const auto full = path(name, folder);
  if (!full) {
    if (why) *why = "is not a name inside its folder";
    return std::nullopt;
  }
  return readPath(*full, maxBytes, why);
}

bool Files::exists(std::string_view name, Folder folder) const {
  const auto full = path(name, folder);
  std::error_code ec;
  return full && fs::exists(*full, ec);
}

bool Files::write(std::string_view name, Folder folder, std::string_view bytes) const {
  const auto full = writablePath(name, folder);
  return full && writePath(*full, bytes);
}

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
  // A name that is a link stays a link: its target is what gets replaced.
  const fs::path target = followLinks(*full);
  std::string temp = (target.parent_path() / temporaryPrefix(target.filename().string())).string();
  temp += "XXXXXX";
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
  const int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

void Files::removeStaleTemporaries(std::string_view name, Folder folder) const {
  const auto full = path(name, folder);
  if (!full || folder == Folder::Resource) return;
  const fs::path target = followLinks(*full);
  const std::string prefix = temporaryPrefix(target.filename().string());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.size() == prefix.size() + 6 && entryName.starts_with(prefix)) {
      fs::remove(entry.path(), ec);
    }
  }
}

bool Files::append(std::string_view name, Folder folder, std::string_view bytes) const {
  const auto full = writablePath(name, folder);
  if (!full) return false;
  std::ofstream out(*full, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool Files::remove(std::string_view name, Folder folder) const {
  const auto full = writablePath(name, folder);
  std::error_code ec;
  return full && fs::remove(*full, ec);
}

bool Files::rename(std::string_view from, std::string_view to, Folder folder) const {
  const auto source = writablePath(from, folder);
  const auto target = writablePath(to, folder);
  if (!source || !target) return false;
  std::error_code ec;
  fs::rename(*source, *target, ec);
  return !ec;
}

Files& files() {
  static Files instance;
  return instance;
}

}  // namespace platform
