/*
 * Opens a file without waiting, checks through the descriptor that it is a regular one, and only
 * then hands out an OpenFile that owns the descriptor. Reading, writing and closing go through
 * that object, and failures come back as a short reason in the optional `why`. The check uses the
 * open descriptor and not the path, so a name swapped in the meantime cannot change what was
 * checked.
 */
#include "platform/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace fs = std::filesystem;

namespace {

// lstat looks at the link itself; a name that cannot be examined counts as no link.
bool isLink(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string failing(OpenFor what, int error) {
  return std::string(what == OpenFor::Read ? "cannot be read: " : "cannot be written: ") +
         std::strerror(error);
}

// The reason an open failed, in the words every caller reports.
std::string openFailure(const fs::path& path, OpenFor what, Links links, int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:  // a file where a folder on the way should be: the name is not there
      // The open reports a missing name and a link leading nowhere alike, so the name is examined
      // again to tell them apart.
      return isLink(path) ? "is a link to a missing file" : "missing";
    case ELOOP:
      // ELOOP comes from O_NOFOLLOW meeting a link, but also from links that loop; only a link at
      // the name itself, under Refuse, gets this wording.
      if (links == Links::Refuse && isLink(path)) return "is a link, which is not followed here";
      return failing(what, error);
    case EISDIR:
      return "is a folder, not a file";
    case ENXIO:  // a FIFO with no reader, a socket
      return "is not a regular file";
    default:
      return failing(what, error);
  }
}

int openFlags(OpenFor what, Links links) {
  // O_NONBLOCK makes opening a FIFO return at once, and O_NOCTTY keeps a terminal from becoming
  // the process's controlling one.
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  switch (what) {
    case OpenFor::Read:
      return flags | O_RDONLY;
    case OpenFor::Replace:
      return flags | O_WRONLY | O_CREAT | O_TRUNC;
    case OpenFor::Append:
      return flags | O_WRONLY | O_CREAT | O_APPEND;
  }
  return flags;
}

void setWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

std::optional<OpenFile> OpenFile::open(const fs::path& path, OpenFor what, Links links,
                                       std::string* why, mode_t createMode) {
  if (path.empty()) {
    setWhy(why, "missing");
    return std::nullopt;
  }
  // Replace truncates only once the file is known to be a regular one: a FIFO is never emptied
  // and a device never touched.
  const bool truncate = what == OpenFor::Replace;
  int flags = openFlags(what, links);
  if (truncate) flags &= ~O_TRUNC;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags, createMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    setWhy(why, openFailure(path, what, links, errno));
    return std::nullopt;
  }
  // From here the object owns the descriptor, so each early return below closes it.
  OpenFile file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    setWhy(why, failing(what, errno));
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    setWhy(why, "is a folder, not a file");
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    setWhy(why, "is not a regular file");
    return std::nullopt;
  }
  if (truncate && ::ftruncate(fd, 0) != 0) {
    setWhy(why, failing(what, errno));
    return std::nullopt;
  }
  return file;
}

OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // The descriptor held before goes to `other`, whose destructor closes it; moving an object onto
  // itself changes nothing.
  std::swap(fd_, other.fd_);
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

int OpenFile::release() {
  return std::exchange(fd_, -1);
}

std::uintmax_t OpenFile::size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return 0;
  return static_cast<std::uintmax_t>(info.st_size);
}

bool OpenFile::writeAll(std::string_view bytes, std::string* why) const {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      setWhy(why, failing(OpenFor::Replace, errno));
      return false;
    }
    // A write may take only part: if 60 of 100 bytes went out, the next round offers the remaining
    // 40.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::optional<std::string> OpenFile::readAll(std::size_t maxBytes, std::string* why) const {
  auto tooLarge = [&](std::uintmax_t size) -> std::optional<std::string> {
    setWhy(why, "is " + std::to_string(size) + " bytes, larger than " + std::to_string(maxBytes) +
                    " (the cap)");
    return std::nullopt;
  };
  // The size is only a first guess for the buffer. Reading goes on until read returns 0, so a file
  // that grows or reports size 0 is still read whole.
  const std::uintmax_t size = this->size();
  if (size > maxBytes) return tooLarge(size);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t have = 0;
  while (true) {
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) return tooLarge(bytes.size());  // it grew while we read
      // One byte past the cap is enough to notice a file that is too large. With a cap of 100 and
      // a file of 100 bytes the buffer grows to 101: end of file then gives the 100 bytes, while
      // one more byte fills it and is refused above.
      bytes.resize(std::min(bytes.size() + 4096, maxBytes + 1));
    }
    const ssize_t n = ::read(fd_, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      setWhy(why, failing(OpenFor::Read, errno));
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return bytes;
}

bool OpenFile::close(std::string* why) {
  if (fd_ < 0) return true;
  // fd_ is cleared even when the close fails, so the destructor never closes the same number
  // again, which might by then belong to another file.
  if (::close(std::exchange(fd_, -1)) == 0) return true;
  setWhy(why, failing(OpenFor::Replace, errno));
  return false;
}

bool presentInAnyForm(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace platform
