// A bare resource check for the check benchmark: reads every file of the resource folders (the
// first folder that holds a name wins, as for the game), decodes every PNG and JPEG picture with
// SDL_image, parses every JSON file (.jsn, .tui) with nlohmann::json, opens every font with
// SDL_ttf and reads the rest (sounds included) whole. Nothing of wordpic: what any check of the
// same files with the same libraries has to do at least.
//
//   wordpic_bare_check RES [RES...]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True when the file is what its name says it is.
bool checkFile(const fs::path& file) {
  const std::string ext = file.extension().string();
  const std::string bytes = readWhole(file);
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* picture = IMG_LoadTyped_RW(rw, 1, ext == ".png" ? "PNG" : "JPG");
    SDL_FreeSurface(picture);
    return picture != nullptr;
  }
  if (ext == ".jsn" || ext == ".tui") {
    return !nlohmann::ordered_json::parse(bytes, nullptr, false).is_discarded();
  }
  if (ext == ".ttf") {
    TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
    const bool usable = font && TTF_GlyphIsProvided32(font, 'A');
    if (font) TTF_CloseFont(font);
    return usable;
  }
  return !bytes.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wordpic_bare_check RES [RES...]\n");
    return 2;
  }
  if (TTF_Init() != 0) return 1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  std::set<std::string> seen;
  int files = 0, bad = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path root = argv[i];
    std::error_code ec;
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::follow_directory_symlink, ec),
         end;
         !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      if (!seen.insert(fs::relative(it->path(), root).string()).second) continue;
      ++files;
      if (!checkFile(it->path())) ++bad;
    }
  }
  std::printf("%d files, %d bad\n", files, bad);
  IMG_Quit();
  TTF_Quit();
  return 0;
}
