#include "catalogue.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>

#include "game_run.h"
#include "platform/files.h"
#include "platform/json.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// Gives a null value for a file that cannot be read, and a discarded one instead of an exception
// for malformed text.
Json readJson(const fs::path& file) {
  const auto text = platform::Files::readPath(file);
  return text ? Json::parse(*text, nullptr, false) : Json();
}

// The generated folders, removed at exit.
struct Generated {
  fs::path root =
      fs::temp_directory_path() / ("wordpic-bench-catalogues-" + std::to_string(::getpid()));
  std::map<int, fs::path> folders;
  ~Generated() {
    std::error_code ec;
    // Removes the links themselves and does not follow them, so the shipped pictures stay.
    fs::remove_all(root, ec);
  }
};

// The sample's first levels are the unit that is scaled: 1000 times them stays inside the size
// the game accepts for a catalogue, however the sample grows.
constexpr int kBaseLevels = 6;

fs::path generate(const fs::path& folder, int scale) {
  const fs::path res = sourceDir() / "res";
  const Json levels = readJson(res / "dat" / "levels.jsn");
  const Json percent = readJson(res / "dat" / "percent.jsn");
  const int sampleLevels = std::min(static_cast<int>(levels.size()), kBaseLevels);
  fs::create_directories(folder / "dat");
  fs::create_directories(folder / "level");
  Json scaled = Json::object();
  for (int level = 1; level <= sampleLevels * scale; ++level) {
    const std::string sample = std::to_string((level - 1) % sampleLevels + 1);
    scaled[std::to_string(level)] = levels[sample];
    std::error_code ec;
    fs::create_directory_symlink(res / "level" / sample, folder / "level" / std::to_string(level),
                                 ec);
  }
  // The figures must rise: each sample figure is held for `scale` entries.
  Json percents = Json::array();
  for (const auto& value : percent) {
    for (int i = 0; i < scale; ++i) percents.push_back(value);
  }
  platform::Files::writePath(folder / "dat" / "levels.jsn", scaled.dump(1));
  platform::Files::writePath(folder / "dat" / "percent.jsn", percents.dump(1));
  return folder;
}

}  // namespace

fs::path generatedCatalogue(int scale) {
  if (scale <= 1) return sourceDir() / "res";
  static Generated generated;
  // A new scale gets an empty path here, which marks it as not generated yet; if generate()
  // throws, it stays empty and the next call tries again.
  auto& folder = generated.folders[scale];
  if (folder.empty()) {
    std::string name = std::to_string(scale);
    name.insert(0, 1, 'x');  // (GCC 12 warns falsely of "x" + string)
    folder = generate(generated.root / name, scale);
  }
  return folder;
}

}  // namespace bench
