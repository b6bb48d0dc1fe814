// Toolkit: file tests and copies by path.
#pragma once

#include <filesystem>

namespace sptools {

// True when the file can be opened for reading.
bool fileExists(const std::filesystem::path& path);
// Copies the source's bytes over the destination, which is created or emptied first even when
// the source is missing; true only when both opened and every byte was written.
bool copyFile(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace sptools
