// The fonts the benchmarks draw with: the shipped ones when run from the repository, else the
// system's DejaVu and Noto faces.
#pragma once

#include <filesystem>

#include "platform/display/font_library.h"

namespace bench {

inline void useShippedFonts() {
  const std::filesystem::path shipped = std::filesystem::path("res") / "fonts";
  std::error_code ec;
  if (std::filesystem::exists(shipped / "DejaVuSans.ttf", ec)) {
    platform::fonts().setFolders({shipped});
  } else {
    platform::fonts().setFolders(
        {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto"});
  }
}

}  // namespace bench
