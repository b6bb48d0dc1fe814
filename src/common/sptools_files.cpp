/*
 * Tests and copies files through standard streams and reports failure by return value.
 */
#include "common/sptools_files.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace sptools {

bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  // Some platforms open a folder as a stream, so folders are ruled out first.
  if (std::filesystem::is_directory(path, ec)) return false;
  return std::ifstream(path, std::ios::binary).is_open();
}

bool copyFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  std::ofstream out(destination, std::ios::binary | std::ios::trunc);
  std::ifstream in(source, std::ios::binary);
  if (!out.is_open() || !fileExists(source) || !in.is_open()) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test makes a write error that was still buffered count.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace sptools
