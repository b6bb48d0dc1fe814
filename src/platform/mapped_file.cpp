/*
 * Maps a whole file read-only into memory and unmaps it when its owner is destroyed. A mapping has
 * one owner at a time, and moves carry its address and size together.
 */
#include "platform/mapped_file.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/open_file.h"

namespace platform {

std::optional<MappedFile> MappedFile::open(const std::filesystem::path& path, std::string* why) {
  const auto file = OpenFile::open(path, OpenFor::Read, Links::Follow, why);
  if (!file) return std::nullopt;
  const auto size = static_cast<std::size_t>(file->size());
  // mmap refuses a length of zero, so an empty file gets its own reason here.
  if (size == 0) {
    if (why) *why = "is empty";
    return std::nullopt;
  }
  // The mapping keeps the file once the descriptor is closed.
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->fd(), 0);
  if (data == MAP_FAILED) {
    if (why) *why = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  return MappedFile(static_cast<const std::byte*>(data), size);
}

// The source is left null, so its destructor unmaps nothing and the region is released once.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  std::swap(data_, other.data_);  // ours is unmapped with `other`
  std::swap(size_, other.size_);
  return *this;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<std::byte*>(data_), size_);
}

}  // namespace platform
