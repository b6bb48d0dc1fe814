// A bitmap-font descriptor (BMFont text format): the parser and the glyph placement on their own,
// then the font registered from fonts/fuzz.fnt (its pages may name the sample game's
// fonts/title_0.png) and a few texts built in it.
#include <cmath>

#include "fuzz/fuzz_target.h"
#include "platform/bmfont_format.h"
#include "platform/bmfont_text.h"

namespace {

constexpr const char* kTexts[] = {"", "A", "Hello, World!\nLine two", "\xC3\xA9\xE2\x82\xAC?",
                                  "\xFF\xFE broken UTF-8 \xC3"};

}  // namespace

WORDPIC_FUZZ_TARGET(bmfont) {
  std::string problem;
  const auto font = platform::parseBmFont(bytes, &problem);
  fuzz::require(font.has_value() == problem.empty(), "a refused font says why");
  if (font) {
    for (const char* text : kTexts) {
      const auto layout = platform::layoutText(*font, text);
      fuzz::require(std::isfinite(layout.width) && std::isfinite(layout.height),
                    "a laid-out text has a finite size");
    }
  }
  ws.writeRes("fonts/fuzz.fnt", bytes);
  auto& fonts = platform::bitmapFonts();
  fonts.clear();
  if (!fonts.registerFont("fuzz", "fonts/fuzz.fnt")) return;
  for (const char* text : kTexts) {
    const auto shown = fonts.newText(text, "fuzz");
    fuzz::require(shown != nullptr, "a registered font draws texts");
    shown->setText("again");
  }
}
