// Fonts by the names the game asks for. Every name maps to a face shipped in the resource
// folder's "fonts/" (DejaVu Sans for Latin text) with an Arabic partner of the same weight
// (Noto Sans Arabic), because SDL_ttf draws with one font at a time. A name we do not know still
// draws: in the bold face when it says "Bold", else in the regular one. Neither font has every
// character the other has (Noto Sans Arabic has no "(" or "?"), so each character is drawn with
// the first of them that has it.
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

#include "platform/mapped_file.h"

namespace platform {

// The device's own fonts, as labels and native dialogs name them.
inline constexpr std::string_view kSystemFont = "native.systemFont";
inline constexpr std::string_view kSystemFontBold = "native.systemFontBold";

// The two fonts of a name.
enum class Script { Latin, Arabic };

// Characters that need no glyph: controls, and format characters such as bidirectional marks,
// joiners and variation selectors, which the shaper hides.
bool drawsNothing(char32_t c);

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

  // The Latin or Arabic font of a name at a pixel size, opened once; nothing (and one warning
  // per file) when no file of the face can be opened.
  TTF_Font* font(std::string_view fontName, int pixelSize, Script script);

  // Whether the Latin or Arabic font of a name has a glyph for the character.
  bool hasGlyph(std::string_view fontName, Script script, char32_t c);
  // The font that draws a character in text that would use `preferred`: that one when it has the
  // character, else the Latin one, else the Arabic one; nothing when no font has it.
  std::optional<Script> drawingScript(std::string_view fontName, Script preferred, char32_t c);
  // Logs, once for each character, that no font has it and that it draws as a box.
  void reportMissing(char32_t c);

  // Whether SDL_ttf shapes text (joins Arabic letters, lays it out right to left). Checked once;
  // a missing shaper is reported once.
  bool shapingAvailable();

 private:
  struct Closer {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  std::optional<std::filesystem::path> locate(const std::vector<std::string>& names) const;

  // The font file's bytes, mapped once for all its sizes; nothing when it cannot be mapped.
  const MappedFile* mapped(const std::string& path, std::string* why);

  std::vector<std::filesystem::path> folders_;
  std::map<std::string, std::optional<MappedFile>> files_;  // outlives the fonts made from it
  std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, Closer>> open_;
  std::map<std::pair<const FontFace*, Script>, std::string> located_;  // "" when none was found
  std::vector<std::filesystem::path> locatedIn_;                       // the resource folders then
  std::set<std::string> warned_;
  std::set<char32_t> missing_;
  std::optional<bool> shaping_;
};

// The process-wide font library.
FontLibrary& fonts();

}  // namespace platform
