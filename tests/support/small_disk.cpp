/*
 * Mounts a size-limited tmpfs and uses up its space with one filler file, which free() deletes
 * again. A failed mount leaves the reason in problem_ and mounted_ false.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiller = ".filler";

std::string options(std::size_t bytes) {
  return "size=" + std::to_string(bytes) + ",mode=0700";
}

}  // namespace

SmallDisk::SmallDisk(fs::path folder, std::size_t bytes)
    : folder_(std::move(folder)), bytes_(bytes) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options(bytes_).c_str()) != 0) {
    problem_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // Without our own mount there is nothing to detach, and the folder is left alone.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool SmallDisk::fill() {
  const int fd =
      ::open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Big blocks first, then single bytes, so that the last partial page is taken too.
  const std::vector<char> block(4096, 'f');
  // A block that fits only in part ends the first round; single bytes then take what is left.
  for (std::size_t size : {block.size(), std::size_t{1}}) {
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  }
  // errno still belongs to the last failed write here; close could overwrite it. Another error
  // than ENOSPC gives false.
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

void SmallDisk::free() {
  std::error_code ec;
  fs::remove(folder_ / kFiller, ec);
}

bool SmallDisk::setReadOnly(bool readOnly) {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  return ::mount("tmpfs", folder_.c_str(), "tmpfs", flags, options(bytes_).c_str()) == 0;
}
