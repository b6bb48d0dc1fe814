// A small disk for one test: a tmpfs of a few pages mounted on a folder, which the test fills to
// the last byte, frees again, or turns read-only, to meet a full or read-only documents folder as
// a player would. Mounting needs root (CAP_SYS_ADMIN); where it is impossible, mounted() is
// false, problem() says why, and the test skips.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class SmallDisk {
 public:
  // Mounts a tmpfs of `bytes` on `folder` (made when missing).
  SmallDisk(std::filesystem::path folder, std::size_t bytes);
  ~SmallDisk();  // unmounts (lazily, so a file still open cannot keep it)
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& problem() const { return problem_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Writes a filler file until not one more byte fits; true when the disk is then full.
  bool fill();
  // Removes the filler: the space is free again.
  void free();
  // Remounts read-only or writable again; false when the kernel refused.
  bool setReadOnly(bool readOnly);

 private:
  std::filesystem::path folder_;
  std::size_t bytes_ = 0;
  bool mounted_ = false;
  std::string problem_;
};
