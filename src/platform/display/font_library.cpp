#include "platform/display/font_library.h"

#include "platform/diagnostics.h"
#include "platform/files.h"

namespace platform {

namespace {

const FontFace kRegular{
    {"DejaVuSans.ttf"}, {"NotoSansArabic-Regular.ttf", "NotoSansArabic.ttf"}, false};
const FontFace kBold{{"DejaVuSans-Bold.ttf"}, {"NotoSansArabic-Bold.ttf"}, true};

constexpr std::pair<std::string_view, const FontFace*> kNames[] = {
    {"HelveticaNeue", &kRegular},      {"HelveticaNeue-Bold", &kBold},
    {"AmericanTypewriter", &kRegular}, {"AmericanTypewriter-Bold", &kBold},
    {kSystemFont, &kRegular},          {kSystemFontBold, &kBold},
};

}  // namespace

FontLibrary::FontLibrary() {
  if (!TTF_WasInit()) TTF_Init();
  shapingAvailable();  // says so once, at the first text, when Arabic cannot be shaped
}

FontLibrary::~FontLibrary() = default;

void FontLibrary::reset() {
  folders_.clear();
  open_.clear();
  located_.clear();
  locatedIn_.clear();
  warned_.clear();
}

void FontLibrary::setFolders(std::vector<std::filesystem::path> folders) {
  folders_ = std::move(folders);
  open_.clear();
  located_.clear();
  warned_.clear();
}

const FontFace& FontLibrary::faceFor(std::string_view fontName) {
  for (const auto& [name, face] : kNames) {
    if (name == fontName) return *face;
  }
  return fontName.find("Bold") != std::string_view::npos ? kBold : kRegular;
}

std::optional<std::filesystem::path> FontLibrary::locate(
    const std::vector<std::string>& names) const {
  std::error_code ec;
  for (const auto& name : names) {
    if (folders_.empty()) {
      if (auto path = files().path("fonts/" + name, Folder::Resource);
          path && std::filesystem::exists(*path, ec)) {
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

TTF_Font* FontLibrary::font(std::string_view fontName, int pixelSize, bool arabic) {
  const FontFace& face = faceFor(fontName);
  pixelSize = std::clamp(pixelSize, 1, 1000);
  // Laying text out asks for fonts many times; the files are looked for once per face (again
  // when the resource folders change).
  if (folders_.empty() && files().resourceFolders() != locatedIn_) {
    locatedIn_ = files().resourceFolders();
    located_.clear();
  }
  const auto where = std::pair{&face, arabic};
  auto found = located_.find(where);
  if (found == located_.end()) {
    auto path = arabic ? locate(face.arabicFiles) : std::nullopt;
    if (!path) path = locate(face.files);  // no Arabic face: the Latin one has some Arabic
    if (!path) path = locate((face.bold ? kRegular : kBold).files);
    if (!path) {
      warn("text: no font file for " + std::string(fontName) + " (" + face.files.front() + ")");
    }
    found = located_.emplace(where, path ? path->string() : std::string()).first;
  }
  if (found->second.empty()) return nullptr;
  const auto key = std::pair{found->second, pixelSize};
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  TTF_Font* opened = TTF_OpenFont(key.first.c_str(), pixelSize);
  if (!opened) {
    if (warned_.insert(key.first).second) warn("text: cannot open font " + key.first);
    return nullptr;
  }
  open_.emplace(key, opened);
  return opened;
}

bool FontLibrary::shapingAvailable() {
  if (!shaping_) {
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    shaping_ = major > 0 || minor > 0;
    if (!*shaping_) {
      warn("text: SDL_ttf was built without HarfBuzz; Arabic letters will not join");
    }
  }
  return *shaping_;
}

FontLibrary& fonts() {
  static FontLibrary library;
  return library;
}

}  // namespace platform
