// Lays text out in lines and renders it into a bitmap. Lines are broken at spaces to fit a
// width (a word wider than the width is broken between letters) and at every "\n". Each line
// is split into runs of one direction and one script; Arabic runs are shaped right to left in
// the Arabic face, and the runs are placed in the order the bidirectional rules give.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/bidi.h"
#include "platform/display/bitmap.h"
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

struct TextLine {
  std::string text;
  bidi::Direction direction = bidi::Direction::LeftToRight;  // of its paragraph
};

struct TextLayout {
  std::vector<TextLine> lines;
  Size size;  // in content units: the wrap width (or the widest line) by the lines' height
};

// Breaks the text into lines and measures it at one pixel per content unit.
TextLayout layoutText(std::string_view text, const TextStyle& style);

// Renders laid-out lines at `scale` pixels per content unit; the bitmap is about
// layout.size × scale. Nothing for text without any pixels (empty or only spaces) or when no
// font can be opened.
std::shared_ptr<Bitmap> renderText(const TextLayout& layout, const TextStyle& style, double scale);

}  // namespace platform
