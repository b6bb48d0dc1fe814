// Opening a file so that nothing found under its name can hang the game. Every open is
// non-blocking, and the descriptor is checked to be a regular file before a byte is read or
// written: a FIFO, a device or a socket put in place of a game file is refused at once with a
// reason, where a plain open would wait for a writer (or a reader) for ever.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the file is opened for.
enum class OpenFor {
  Read,
  Replace,  // written from the start: created when missing, emptied when there
  Append,   // written at the end: created when missing
};

// Whether a link at the name is followed. Folders the game alone writes (its temporary folder,
// its caches) refuse links, so that no one can point a write of the game at another file.
enum class Links { Follow, Refuse };

class OpenFile {
 public:
  // The open file, or nothing with the reason in `why`: "missing", "is a link to a missing file",
  // "is a link, which is not followed here", "is a folder, not a file", "is not a regular file",
  // or "cannot be read: ..." / "cannot be written: ..." with the system's words.
  static std::optional<OpenFile> open(const std::filesystem::path& path, OpenFor what,
                                      Links links = Links::Follow, std::string* why = nullptr,
                                      mode_t createMode = 0666);

  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  int fd() const { return fd_; }
  // Hands the descriptor over to the caller, who closes it.
  int release();
  // The file's size now.
  std::uintmax_t size() const;

  // Every byte, retrying short writes; false with the reason in `why` ("cannot be written: No
  // space left on device").
  bool writeAll(std::string_view bytes, std::string* why = nullptr) const;
  // The rest of the file, at most maxBytes; nothing with the reason when it is larger (also when
  // it grows while it is read) or a read fails.
  std::optional<std::string> readAll(std::size_t maxBytes, std::string* why = nullptr) const;
  // Closes the file now; false with the reason when the close reports an error, as a write that
  // did not land (a full network disk) may only show there.
  bool close(std::string* why = nullptr);

 private:
  explicit OpenFile(int fd) : fd_(fd) {}

  int fd_ = -1;
};

// Whether the name is there in any form: a file, a folder, a FIFO, or a link even when it leads
// nowhere or loops.
bool presentInAnyForm(const std::filesystem::path& path);

}  // namespace platform
