#include "common/sptools_files.h"

#include <string>

#include "platform/files.h"
#include "platform/open_file.h"

namespace sptools {

bool fileExists(const std::filesystem::path& path) {
  return platform::OpenFile::open(path, platform::OpenFor::Read).has_value();
}

bool copyFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  // The destination is opened (and emptied) first, as the toolkit has always done.
  auto out = platform::OpenFile::open(destination, platform::OpenFor::Replace);
  const auto bytes = platform::Files::readPath(source);
  return out && bytes && out->writeAll(*bytes) && out->close();
}

}  // namespace sptools
