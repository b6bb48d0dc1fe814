// The sound effects and the two mask pictures.
#include <array>

#include "cli/check_report.h"

namespace cli {

namespace {

// An MP3 file starts with an ID3 tag or with the sync bits of its first frame.
bool looksLikeMp3(std::string_view bytes) {
  if (bytes.starts_with("ID3")) return true;
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

}  // namespace

void checkSounds(ResourceCheck& check) {
  constexpr std::array<std::string_view, 7> kSounds = {"click", "key",    "grid", "levelup",
                                                       "wrong", "remove", "pop"};
  for (auto name : kSounds) {
    const std::string file = "audio/s_" + std::string(name) + ".mp3";
    auto bytes = check.read(file, true);
    if (!bytes) {
      check.problem(file, "missing: the sound \"" + std::string(name) + "\" would be silent");
    } else if (bytes->size() < 128 || !looksLikeMp3(*bytes)) {
      check.problem(file, "is not an MP3 file");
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
