// A file mapped read-only into memory. Fonts are read this way: every size of a face shares one
// mapping, the system pages in only what is read, and no read or seek is made per glyph.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

class MappedFile {
 public:
  // Nothing (with the reason in `why`) when the file is not a regular file, cannot be opened or
  // mapped, or is empty. The open cannot block (see open_file.h).
  static std::optional<MappedFile> open(const std::filesystem::path& path,
                                        std::string* why = nullptr);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const std::byte> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::byte* data, std::size_t size) : data_(data), size_(size) {}

  const std::byte* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
