// Lays text out in lines and renders it into a bitmap. Each paragraph (text between "\n") has
// its bidirectional levels resolved once; it is then broken at spaces to fit a width (a word
// wider than the width is broken between letters), and each line is reordered on its own. A line
// is drawn as pieces of one direction and one font: every character goes to the first font of
// its name that has it (Arabic letters to the Arabic face, the rest to the Latin one), so the
// punctuation of an Arabic sentence comes from whichever font has it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/display/bidi.h"
#include "platform/display/bitmap.h"
#include "platform/display/font_library.h"
#include "platform/display/geometry.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font;
  double size = 20;      // content units
  double wrapWidth = 0;  // 0: no wrapping
  double boxHeight = 0;  // 0: as tall as the lines; else lines below it are cut off
  TextAlign align = TextAlign::Left;
  Color color{1, 1, 1, 1};
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A stretch of a line shaped at once: one direction, one font.
struct TextPiece {
  std::string text;  // in reading (logical) order; the shaper lays right-to-left pieces reversed
  bidi::Direction direction = bidi::Direction::LeftToRight;
  Script script = Script::Latin;
  friend bool operator==(const TextPiece&, const TextPiece&) = default;
  // Spelled out: the browser's C++ library cannot default a three-way comparison over strings.
  friend bool operator<(const TextPiece& a, const TextPiece& b) {
    return std::tie(a.text, a.direction, a.script) < std::tie(b.text, b.direction, b.script);
  }
};

struct TextLine {
  std::string text;                                          // in reading order
  bidi::Direction direction = bidi::Direction::LeftToRight;  // of its paragraph
  std::vector<TextPiece> pieces;                             // from left to right on screen
};

struct TextLayout {
  std::vector<TextLine> lines;
  Size size;  // in content units: the wrap width (or the widest line) by the lines' height
};

// Breaks the text into lines and measures it at one pixel per content unit.
TextLayout layoutText(std::string_view text, const TextStyle& style);

// Renders laid-out lines at `scale` pixels per content unit; the bitmap is about
// layout.size × scale. Nothing for text without any pixels (empty or only spaces), when no
// font can be opened, or (with one line in the log) when the text is too large for a bitmap.
std::shared_ptr<Bitmap> renderText(const TextLayout& layout, const TextStyle& style, double scale);

}  // namespace platform
