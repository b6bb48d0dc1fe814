// Fonts by the names the game asks for. Every name maps to a face shipped in the resource
// folder's "fonts/" (DejaVu Sans for Latin text) with an Arabic partner of the same weight
// (Noto Sans Arabic), because SDL_ttf draws with one font at a time. A name we do not know still
// draws: in the bold face when it says "Bold", else in the regular one.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The device's own fonts, as labels and native dialogs name them.
inline constexpr std::string_view kSystemFont = "native.systemFont";
inline constexpr std::string_view kSystemFontBold = "native.systemFontBold";

struct FontFace {
  std::vector<std::string> files;        // the first that exists is used
  std::vector<std::string> arabicFiles;  // for runs of Arabic letters
  bool bold = false;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();

  // Looks for font files in these folders instead of the resource folders' "fonts/".
  void setFolders(std::vector<std::filesystem::path> folders);
  // Closes every font and forgets the folders, the files found and the warnings given.
  void reset();

  // The face a font name maps to.
  static const FontFace& faceFor(std::string_view fontName);

  // The font for Latin (arabic = false) or Arabic text of a name at a pixel size, opened once;
  // nothing (and one warning per file) when no file of the face can be opened.
  TTF_Font* font(std::string_view fontName, int pixelSize, bool arabic);

  // Whether SDL_ttf shapes text (joins Arabic letters, lays it out right to left). Checked once;
  // a missing shaper is reported once.
  bool shapingAvailable();

 private:
  struct Closer {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  std::optional<std::filesystem::path> locate(const std::vector<std::string>& names) const;

  std::vector<std::filesystem::path> folders_;
  std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, Closer>> open_;
  std::map<std::pair<const FontFace*, bool>, std::string> located_;  // "" when none was found
  std::vector<std::filesystem::path> locatedIn_;                     // the resource folders then
  std::set<std::string> warned_;
  std::optional<bool> shaping_;
};

// The process-wide font library.
FontLibrary& fonts();

}  // namespace platform
