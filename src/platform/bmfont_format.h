// Bitmap fonts in the BMFont text format: the descriptor parser and the placement of glyphs.
//
// A descriptor is a list of lines, each a tag followed by key=value pairs (values may be quoted):
//   info face="Name" size=32 ...        common lineHeight=40 base=32 scaleW=256 scaleH=256 pages=2
//   page id=0 file="font_0.png"         char id=65 x=0 y=0 width=20 height=24 xoffset=1 yoffset=4
//   kerning first=65 second=86 amount=-2                                    xadvance=21 page=0
// Other tags (chars, kernings counts) and unknown keys are ignored. Nothing here touches pixels:
// the renderer (bmfont_text) draws what layoutText places.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct BmGlyph {
  std::uint32_t id = 0;                     // Unicode code point
  int x = 0, y = 0, width = 0, height = 0;  // rectangle on its page, in pixels
  int xOffset = 0, yOffset = 0;  // from the pen position and the line's top to the glyph's corner
  int xAdvance = 0;
  int page = 0;
};

struct BmFont {
  std::string face;
  int size = 0;
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0, scaleH = 0;        // page picture size
  std::map<int, std::string> pages;  // page id -> picture file, relative to the descriptor
  std::map<std::uint32_t, BmGlyph> glyphs;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> kerning;  // (first, second) -> amount

  const BmGlyph* glyph(std::uint32_t id) const;
  int kerningBetween(std::uint32_t first, std::uint32_t second) const;
};

// The font a descriptor text describes, or nothing with the reason in `problem`: no common line,
// no page, no glyph, a glyph on a page that is not listed, or a number that is not a number.
std::optional<BmFont> parseBmFont(std::string_view text, std::string* problem = nullptr);

// One glyph placed in the text's box: its page rectangle and where its top-left corner goes,
// relative to the centre of the whole text (y down).
struct PlacedGlyph {
  const BmGlyph* glyph = nullptr;
  double x = 0;
  double y = 0;
};

struct BmTextLayout {
  std::vector<PlacedGlyph> glyphs;
  double width = 0;   // the widest line's advance
  double height = 0;  // lines times the line height
};

// Places a UTF-8 text centred on (0, 0): "\n" starts a new line, each line is centred
// horizontally, kerning pairs apply between neighbours, letters the font lacks are skipped (the
// font's "?" stands in when it has one). Blank glyphs (zero width or height) move the pen only.
BmTextLayout layoutText(const BmFont& font, std::string_view utf8);

}  // namespace platform
