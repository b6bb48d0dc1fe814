#include "platform/display/typesetter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/display/font_library.h"
#include "platform/utf8.h"

namespace platform {

namespace {

using bidi::Direction;

// A stretch of one line drawn with one font in one direction.
struct Piece {
  std::string text;
  Direction direction;
  bool arabic;
};

// Splits each direction run where the script changes between Arabic and the rest; spaces and
// punctuation stay with the letters before them.
std::vector<Piece> piecesOf(const TextLine& line) {
  std::vector<Piece> out;
  for (const auto& run : bidi::visualRuns(line.text, line.direction)) {
    std::vector<Piece> logical;
    std::u32string current;
    bool currentArabic = false;
    bool decided = false;
    for (char32_t c : bidi::decode(run.text)) {
      const bool arabic = bidi::isArabicScript(c);
      const bool neutral = !arabic && ((c < 0x80 && !std::isalnum(static_cast<int>(c))) ||
                                       (c >= 0xA0 && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F));
      if (!neutral && decided && arabic != currentArabic) {
        logical.push_back({bidi::encode(current), run.direction, currentArabic});
        current.clear();
      }
      if (!neutral) {
        currentArabic = arabic;
        decided = true;
      }
      current.push_back(c);
    }
    if (!current.empty()) logical.push_back({bidi::encode(current), run.direction, currentArabic});
    if (run.direction == Direction::RightToLeft) std::reverse(logical.begin(), logical.end());
    out.insert(out.end(), logical.begin(), logical.end());
  }
  return out;
}

TTF_Font* prepare(const TextStyle& style, int pixelSize, const Piece& piece) {
  TTF_Font* font = fonts().font(style.font, pixelSize, piece.arabic);
  if (!font) return nullptr;
  TTF_SetFontDirection(
      font, piece.direction == Direction::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, piece.arabic ? "Arab" : "Latn");
  return font;
}

struct PlacedPiece {
  Piece piece;
  TTF_Font* font;
  int x;
  int width;
};

struct LineMetrics {
  std::vector<PlacedPiece> pieces;
  int width = 0;
  int height = 0;
  int ascent = 0;
};

LineMetrics measure(const TextLine& line, const TextStyle& style, int pixelSize) {
  LineMetrics m;
  if (TTF_Font* primary = fonts().font(style.font, pixelSize, false)) {
    m.height = TTF_FontLineSkip(primary);
    m.ascent = TTF_FontAscent(primary);
  }
  int descent = m.height - m.ascent;
  for (Piece& piece : piecesOf(line)) {
    TTF_Font* font = prepare(style, pixelSize, piece);
    if (!font) continue;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, piece.text.c_str(), &w, &h);
    m.pieces.push_back({std::move(piece), font, m.width, w});
    m.width += w;
    m.ascent = std::max(m.ascent, TTF_FontAscent(font));
    descent = std::max(descent, -TTF_FontDescent(font));
  }
  m.height = std::max(m.height, m.ascent + descent);
  return m;
}

int pixelSizeAt(const TextStyle& style, double scale) {
  return std::max(1, static_cast<int>(std::lround(style.size * scale)));
}

// Breaks one paragraph into lines no wider than `width`.
void wrapParagraph(std::string_view paragraph, Direction direction, const TextStyle& style,
                   std::vector<TextLine>& out) {
  const int pixelSize = pixelSizeAt(style, 1);
  auto widthOf = [&](const std::string& text) {
    return measure({text, direction}, style, pixelSize).width;
  };
  std::string current;
  // Starts a new line with a word, breaking the word between letters while it is too wide.
  auto startLine = [&](std::string word) {
    while (utf8::length(word) > 1 && widthOf(word) > style.wrapWidth) {
      std::size_t keep = 1;
      const std::size_t letters = utf8::length(word);
      while (keep + 1 < letters &&
             widthOf(utf8::sub(word, 1, static_cast<std::int64_t>(keep + 1))) <= style.wrapWidth) {
        ++keep;
      }
      out.push_back({utf8::sub(word, 1, static_cast<std::int64_t>(keep)), direction});
      word = utf8::sub(word, static_cast<std::int64_t>(keep + 1));
    }
    current = std::move(word);
  };
  bool first = true;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string word(paragraph.substr(start, end - start));
    if (first) {
      startLine(std::move(word));
      first = false;
    } else if (std::string candidate = current + " " + word;
               widthOf(candidate) <= style.wrapWidth) {
      current = std::move(candidate);
    } else {
      out.push_back({std::move(current), direction});
      startLine(std::move(word));
    }
    start = end + 1;
  }
  out.push_back({std::move(current), direction});
}

}  // namespace

TextLayout layoutText(std::string_view text, const TextStyle& style) {
  TextLayout layout;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const Direction direction = bidi::paragraphDirection(paragraph);
    if (style.wrapWidth > 0) {
      wrapParagraph(paragraph, direction, style, layout.lines);
    } else {
      layout.lines.push_back({std::string(paragraph), direction});
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const int pixelSize = pixelSizeAt(style, 1);
  double widest = 0, height = 0;
  for (const auto& line : layout.lines) {
    const LineMetrics m = measure(line, style, pixelSize);
    widest = std::max(widest, static_cast<double>(m.width));
    height += m.height;
  }
  layout.size = {style.wrapWidth > 0 ? style.wrapWidth : widest,
                 style.boxHeight > 0 ? style.boxHeight : height};
  return layout;
}

std::shared_ptr<Bitmap> renderText(const TextLayout& layout, const TextStyle& style, double scale) {
  const int pixelSize = pixelSizeAt(style, scale);
  std::vector<LineMetrics> lines;
  int widest = 0, height = 0;
  for (const auto& line : layout.lines) {
    lines.push_back(measure(line, style, pixelSize));
    widest = std::max(widest, lines.back().width);
    height += lines.back().height;
  }
  const int w = std::max(widest, static_cast<int>(std::ceil(style.wrapWidth * scale)));
  const int h = style.boxHeight > 0 ? static_cast<int>(std::ceil(style.boxHeight * scale)) : height;
  auto bitmap = Bitmap::blank(w, h);
  if (!bitmap) return nullptr;

  // Glyph coverage, added up over the pieces; the text colour is applied at the end so that
  // overlapping pieces never darken each other's edges.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * h, 0);
  int top = 0;
  for (const LineMetrics& line : lines) {
    const int left = style.align == TextAlign::Left    ? 0
                     : style.align == TextAlign::Right ? w - line.width
                                                       : (w - line.width) / 2;
    for (const PlacedPiece& placed : line.pieces) {
      prepare(style, pixelSize, placed.piece);
      SurfacePtr glyphs(
          TTF_RenderUTF8_Blended(placed.font, placed.piece.text.c_str(), {255, 255, 255, 255}));
      if (!glyphs) continue;
      if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!glyphs) continue;
      }
      const int x0 = left + placed.x;
      const int y0 = top + line.ascent - TTF_FontAscent(placed.font);
      for (int y = 0; y < glyphs->h; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= h) continue;
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(glyphs->pixels) + y * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
          const int tx = x0 + x;
          if (tx < 0 || tx >= w) continue;
          std::uint8_t& c = coverage[static_cast<std::size_t>(ty) * w + tx];
          c = static_cast<std::uint8_t>(std::min(255u, c + (row[x] >> 24)));
        }
      }
    }
    top += line.height;
  }
  bool anyInk = false;
  const auto channel = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  const std::uint32_t rgb =
      (channel(style.color.r) << 16) | (channel(style.color.g) << 8) | channel(style.color.b);
  const double alpha = std::clamp(style.color.a, 0.0, 1.0);
  SDL_Surface* s = bitmap->surface();
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t c = coverage[static_cast<std::size_t>(y) * w + x];
      anyInk = anyInk || c > 0;
      row[x] = (static_cast<std::uint32_t>(std::lround(c * alpha)) << 24) | rgb;
    }
  }
  if (!anyInk) return nullptr;
  bitmap->updateOpacity();
  return bitmap;
}

}  // namespace platform
