// Texts the game draws that its fonts cannot: a character that neither the Latin nor the Arabic
// font of a weight has shows as a box. Checked with the fonts of the resource path being checked,
// in both weights, since labels use either.
#include <cstdio>

#include "cli/check_report.h"
#include "platform/display/font_library.h"
#include "platform/utf8.h"

namespace cli {

namespace {

// Whether some font of a weight has the character.
bool drawnIn(platform::FontLibrary& fonts, std::string_view fontName, char32_t c) {
  return platform::drawsNothing(c) ||
         fonts.drawingScript(fontName, platform::Script::Latin, c).has_value();
}

std::string described(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return inQuotes(platform::utf8::encode(std::u32string(1, c))) + " (" + code + ")";
}

}  // namespace

void ResourceCheck::drawable(std::string_view name, std::string_view what, std::string_view text) {
  if (!fonts_) {
    fonts_ = std::make_unique<platform::FontLibrary>();
    std::vector<std::filesystem::path> fontFolders;
    for (const auto& folder : folders_) fontFolders.push_back(folder / "fonts");
    fonts_->setFolders(fontFolders);
    // Without the font files every text would fail; their absence is reported with the layouts.
    fontsUsable_ = exists("fonts/" + platform::FontLibrary::faceFor("").files.front());
  }
  if (!fontsUsable_) return;
  std::string missing;
  std::u32string seen;
  for (char32_t c : platform::utf8::decode(text)) {
    if (seen.find(c) != std::u32string::npos) continue;
    seen.push_back(c);
    const bool regular = drawnIn(*fonts_, platform::kSystemFont, c);
    const bool bold = drawnIn(*fonts_, platform::kSystemFontBold, c);
    if (regular && bold) continue;
    missing += (missing.empty() ? "" : ", ") + described(c) +
               (regular ? " in bold"
                : bold  ? " in the regular weight"
                        : "");
  }
  if (!missing.empty()) {
    problem(name, std::string(what) + " holds " + missing +
                      ", which no shipped font draws (it would show as a box)");
  }
}

}  // namespace cli
