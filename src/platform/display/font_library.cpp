/*
 * Turns a font name, a script and a pixel size into an open SDL_ttf font. font() picks a face by
 * name, has locate() find its file and mapped() bring in the bytes, then opens the font over them,
 * with a cache behind each step. hasGlyph() and drawingScript() ask their questions through
 * font(), so they fill the same caches. Open fonts read the mapped bytes in place, so fonts must
 * close before their files are unmapped.
 */
#include "platform/display/font_library.h"

#include <cstdio>

#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/process_state.h"

namespace platform {

namespace {

// located_ uses the addresses of these two faces as keys, so faceFor() must hand out these objects
// and not copies.
const FontFace kRegular{
    {"DejaVuSans.ttf"}, {"NotoSansArabic-Regular.ttf", "NotoSansArabic.ttf"}, false};
const FontFace kBold{{"DejaVuSans-Bold.ttf"}, {"NotoSansArabic-Bold.ttf"}, true};

constexpr std::pair<std::string_view, const FontFace*> kNames[] = {
    {"HelveticaNeue", &kRegular},      {"HelveticaNeue-Bold", &kBold},
    {"AmericanTypewriter", &kRegular}, {"AmericanTypewriter-Bold", &kBold},
    {kSystemFont, &kRegular},          {kSystemFontBold, &kBold},
};

// Any size does to ask a font which characters it has.
constexpr int kCoverageSize = 16;

bool between(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

}  // namespace

// A space (0x20) is not in the list and still needs a glyph, while a tab (0x09) or a zero width
// joiner (0x200D, inside 0x200B to 0x200F) needs none.
bool drawsNothing(char32_t c) {
  return c < 0x20 || between(c, 0x7F, 0x9F) || c == 0x00AD || c == 0x034F || c == 0x061C ||
         between(c, 0x115F, 0x1160) || between(c, 0x17B4, 0x17B5) || between(c, 0x180B, 0x180F) ||
         between(c, 0x200B, 0x200F) || between(c, 0x202A, 0x202E) || between(c, 0x2060, 0x206F) ||
         c == 0x3164 || between(c, 0xFE00, 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
         between(c, 0xFFF0, 0xFFF8) || between(c, 0x1BCA0, 0x1BCA3) ||
         between(c, 0x1D173, 0x1D17A) || between(c, 0xE0000, 0xE0FFF);
}

FontLibrary::FontLibrary() {
  if (!TTF_WasInit()) TTF_Init();
  shapingAvailable();  // says so once, at the first text, when Arabic cannot be shaped
}

// Members are destroyed in reverse order of declaration, so open_ closes its fonts before files_
// drops the bytes they read.
FontLibrary::~FontLibrary() = default;

// Pointers that font() gave out dangle after this, as they do after setFolders(). open_ is cleared
// before files_ because the fonts still use the mappings.
void FontLibrary::reset() {
  folders_.clear();
  open_.clear();
  files_.clear();
  located_.clear();
  locatedIn_.clear();
  warned_.clear();
}

void FontLibrary::setFolders(std::vector<std::filesystem::path> folders) {
  folders_ = std::move(folders);
  open_.clear();
  files_.clear();
  located_.clear();
  warned_.clear();
}

const FontFace& FontLibrary::faceFor(std::string_view fontName) {
  for (const auto& [name, face] : kNames) {
    if (name == fontName) return *face;
  }
  // The search is case-sensitive: "Foo-Bold" gives the bold face, "foo-bold" the regular one.
  return fontName.find("Bold") != std::string_view::npos ? kBold : kRegular;
}

std::optional<std::filesystem::path> FontLibrary::locate(
    const std::vector<std::string>& names) const {
  std::error_code ec;
  // Names are the outer loop, so an earlier name in the last folder wins over a later name in the
  // first folder.
  for (const auto& name : names) {
    if (folders_.empty()) {
      // A name a folder holds in any form is that folder's: a broken one is said, not passed by.
      if (auto path = files().path("fonts/" + name, Folder::Resource);
          path && files().exists("fonts/" + name, Folder::Resource)) {
        return path;
      }
      continue;
    }
    for (const auto& folder : folders_) {
      if (std::filesystem::exists(folder / name, ec)) return folder / name;
    }
  }
  return std::nullopt;
}

TTF_Font* FontLibrary::font(std::string_view fontName, int pixelSize, Script script) {
  const FontFace& face = faceFor(fontName);
  // Clamped before the size becomes part of the cache key, so 0 and -5 share the font of size 1.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  // Laying text out asks for fonts many times; the files are looked for once per face (again
  // when the resource folders change).
  if (folders_.empty() && files().resourceFolders() != locatedIn_) {
    locatedIn_ = files().resourceFolders();
    located_.clear();
  }
  const auto where = std::pair{&face, script};
  auto found = located_.find(where);
  if (found == located_.end()) {
    // A bold Arabic request tries NotoSansArabic-Bold, then DejaVuSans-Bold, then DejaVuSans. A
    // failed search is stored as an empty string, so neither the search nor its warning repeats
    // until located_ is cleared.
    auto path = script == Script::Arabic ? locate(face.arabicFiles) : std::nullopt;
    if (!path) path = locate(face.files);  // no Arabic face: the Latin one has some Arabic
    if (!path) path = locate((face.bold ? kRegular : kBold).files);
    if (!path) {
      warn("text: no font file for " + std::string(fontName) + " (" + face.files.front() + ")");
    }
    found = located_.emplace(where, path ? path->string() : std::string()).first;
  }
  if (found->second.empty()) return nullptr;
  // Keyed by file and not by face, so when bold falls back to the regular file both share one open
  // font per size.
  const auto key = std::pair{found->second, pixelSize};
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  std::string why;
  const MappedFile* file = mapped(key.first, &why);
  // SDL_RWFromConstMem does not copy the bytes, which is why they stay in files_. The 1 makes
  // SDL_ttf free the stream itself, even when opening fails.
  TTF_Font* opened =
      file ? TTF_OpenFontRW(
                 SDL_RWFromConstMem(file->bytes().data(), static_cast<int>(file->bytes().size())),
                 1, pixelSize)
           : nullptr;
  if (!opened) {
    if (warned_.insert(key.first).second) {
      warn("text: cannot open font " + key.first + (why.empty() ? "" : ": it " + why));
    }
    return nullptr;
  }
  open_.emplace(key, opened);
  return opened;
}

// Failures are cached as well, so `why` can be filled only on the first try for a path; later
// calls leave it alone. The returned pointer survives further insertions because map nodes do not
// move.
const MappedFile* FontLibrary::mapped(const std::string& path, std::string* why) {
  auto it = files_.find(path);
  if (it == files_.end()) it = files_.emplace(path, MappedFile::open(path, why)).first;
  return it->second ? &*it->second : nullptr;
}

bool FontLibrary::hasGlyph(std::string_view fontName, Script script, char32_t c) {
  TTF_Font* f = font(fontName, kCoverageSize, script);
  return f != nullptr && c <= 0x10FFFF && TTF_GlyphIsProvided32(f, c) != 0;
}

std::optional<Script> FontLibrary::drawingScript(std::string_view fontName, Script preferred,
                                                 char32_t c) {
  if (drawsNothing(c)) return preferred;
  // The preferred script may come up twice, which costs little because its font is already cached.
  for (Script script : {preferred, Script::Latin, Script::Arabic}) {
    if (hasGlyph(fontName, script, c)) return script;
  }
  return std::nullopt;
}

void FontLibrary::reportMissing(char32_t c) {
  if (!missing_.insert(c).second) return;
  char code[16];
  // Pads to at least four digits: 0x628 prints as U+0628, 0x1F600 as U+1F600.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  warn(std::string("text: no font has a glyph for ") + code + "; it draws as a box");
}

bool FontLibrary::shapingAvailable() {
  if (!shaping_) {
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    // SDL_ttf reports version 0.0.0 when it has no HarfBuzz.
    shaping_ = major > 0 || minor > 0;
    if (!*shaping_) {
      warn("text: SDL_ttf was built without HarfBuzz; Arabic letters will not join");
    }
  }
  return *shaping_;
}

FontLibrary& fonts() {
  static ProcessInstance<FontLibrary> library("fonts", Layer::Platform, StateScope::Process,
                                              [](FontLibrary& f) { f.reset(); });
  return *library;
}

}  // namespace platform
