// The sound effects and the two mask pictures.
#include <array>

#include "cli/check_report.h"
#include "cli/mp3_frames.h"

namespace cli {

void checkSounds(ResourceCheck& check) {
  constexpr std::array<std::string_view, 7> kSounds = {"click", "key",    "grid", "levelup",
                                                       "wrong", "remove", "pop"};
  for (auto name : kSounds) {
    const std::string file = "audio/s_" + std::string(name) + ".mp3";
    std::string why;
    // Read quietly so that a missing file can be described by its effect in the game. Other
    // failures, such as a file over the size limit, are reported by read() even then, which is why
    // only "missing" is handled below.
    auto bytes = check.read(file, true, platform::Files::kMaxReadBytes, &why);
    if (!bytes) {
      if (why == "missing") {
        check.problem(file, "missing: the sound \"" + std::string(name) + "\" would be silent");
      }
    } else if (std::string damage; !holdsMp3Frames(*bytes, &damage)) {
      check.problem(file, "is not an MP3 file (" + damage + ")");
    }
  }
}

void checkMasks(ResourceCheck& check) {
  check.picture("ads_mask.png", "the mask of the main menu's cross-promotion bar");
  if (check.gametype() == "zoomin") {
    check.picture("guessimage_mask.png", "the mask of the zoom-in picture area");
  } else if (check.exists("guessimage_mask.png")) {
    check.picture("guessimage_mask.png", "the mask of the zoom-in picture area");
  }
}

}  // namespace cli
