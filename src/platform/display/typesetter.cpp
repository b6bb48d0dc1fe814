/*
 * Turns text into lines of shaped pieces, then into one bitmap. layoutText splits at newlines,
 * lets LineBreaker choose character ranges when there is a wrap width, and measures at scale 1.
 * renderText keeps those line breaks but measures again at the output scale, adds up glyph
 * coverage and colours it last. Both rely on measure, which places pieces from left to right and
 * finds the ascent that puts them on a common baseline. Direction and script are settings of the
 * font object itself, so prepare has to run before a piece is measured and again before it is
 * drawn.
 */
#include "platform/display/typesetter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/diagnostics.h"
#include "platform/display/font_library.h"
#include "platform/display/text_paragraph.h"
#include "platform/utf8.h"

namespace platform {

namespace {

using bidi::Direction;

// Selects the font for the piece's script and sets its shaping direction and script. These
// settings stay on the font until the next call, so they hold only for the piece prepared last.
// Returns null when there is no font.
TTF_Font* prepare(const TextStyle& style, int pixelSize, const TextPiece& piece) {
  TTF_Font* font = fonts().font(style.font, pixelSize, piece.script);
  if (!font) return nullptr;
  TTF_SetFontDirection(
      font, piece.direction == Direction::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, piece.script == Script::Arabic ? "Arab" : "Latn");
  return font;
}

// A piece with its horizontal place, in pixels from the left end of its line. It points to the
// piece rather than copying it.
struct PlacedPiece {
  const TextPiece* piece;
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

// Places the pieces side by side. They must outlive the result.
LineMetrics measure(const std::vector<TextPiece>& pieces, const TextStyle& style, int pixelSize) {
  LineMetrics m;
  // The Latin font sets the least height, so a line without pieces still takes up space.
  if (TTF_Font* primary = fonts().font(style.font, pixelSize, Script::Latin)) {
    m.height = TTF_FontLineSkip(primary);
    m.ascent = TTF_FontAscent(primary);
  }
  // Whatever the line skip leaves below the ascent, including any gap between lines, counts as
  // descent here.
  int descent = m.height - m.ascent;
  for (const TextPiece& piece : pieces) {
    TTF_Font* font = prepare(style, pixelSize, piece);
    if (!font) continue;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, piece.text.c_str(), &w, &h);
    m.pieces.push_back({&piece, font, m.width, w});
    m.width += w;
    m.ascent = std::max(m.ascent, TTF_FontAscent(font));
    // SDL_ttf gives the descent as a negative number, hence the sign change.
    descent = std::max(descent, -TTF_FontDescent(font));
  }
  // Ascent and descent may come from different fonts. With a skip of 26 and an ascent of 20, a
  // piece of ascent 24 and descent 8 raises the height to 32.
  m.height = std::max(m.height, m.ascent + descent);
  return m;
}

// The size is rounded to whole pixels and is at least 1: size 20 at scale 1.25 gives 25, and size
// 0.3 at scale 1 gives 1.
int pixelSizeAt(const TextStyle& style, double scale) {
  return std::max(1, static_cast<int>(std::lround(style.size * scale)));
}

// Half-open, counted in decoded characters rather than UTF-8 bytes.
struct Range {
  std::size_t start;
  std::size_t end;
};

// Breaks a paragraph into lines no wider than the wrap width: greedily at spaces (the space a
// line breaks at is dropped), and a word wider than the width between letters.
class LineBreaker {
 public:
  LineBreaker(const TextParagraph& paragraph, const TextStyle& style)
      : paragraph_(paragraph), style_(style), pixelSize_(pixelSizeAt(style, 1)) {}

  // Call once per breaker, since the result is moved out. If five letters fit, "aa bb cc" grows
  // from [0, 2) to [0, 5), [0, 8) is too wide, and the next line starts at 6, past the space.
  std::vector<Range> lines() {
    const std::u32string& text = paragraph_.text();
    std::size_t wordStart = 0;
    bool first = true;
    // The test includes the end of the text, so an empty paragraph still gives one empty line and
    // a trailing space is followed by an empty word.
    while (wordStart <= text.size()) {
      std::size_t wordEnd = text.find(U' ', wordStart);
      if (wordEnd == std::u32string::npos) wordEnd = text.size();
      if (first) {
        startLine(wordStart, wordEnd);
        first = false;
      } else if (fits(current_.start, wordEnd)) {
        current_.end = wordEnd;
      } else {
        lines_.push_back(current_);
        startLine(wordStart, wordEnd);
      }
      wordStart = wordEnd + 1;
    }
    lines_.push_back(current_);
    return std::move(lines_);
  }

 private:
  // Cuts the whole candidate into pieces afresh, because the order and the joins of pieces depend
  // on where the line starts and ends. Pixels compare directly with the wrap width, as the breaker
  // measures at scale 1.
  bool fits(std::size_t start, std::size_t end) {
    int width = 0;
    for (const TextPiece& piece : paragraph_.pieces(start, end)) width += widthOf(piece);
    return width <= style_.wrapWidth;
  }

  // Candidate lines share most of their pieces with the one before: each is measured once.
  int widthOf(const TextPiece& piece) {
    auto [known, added] = widths_.try_emplace(piece, 0);
    // The placed piece points into a temporary list that is gone after this statement, so only the
    // width is kept.
    if (added) known->second = measure({piece}, style_, pixelSize_).width;
    return known->second;
  }

  // Starts a line with a word, first giving lines of their own to as much of it as fits while
  // the rest is too wide.
  void startLine(std::size_t start, std::size_t end) {
    // If 4 letters fit, a 10-letter word at 0 gives lines [0, 4) and [4, 8), and [8, 10) becomes
    // the current line, which later words may join. Each pass takes at least one letter, so the
    // loop ends even when a single letter is too wide.
    while (end - start > 1) {
      const std::size_t keep = longestFitting(start, end);
      if (keep == end - start) break;
      lines_.push_back({start, start + keep});
      start += keep;
    }
    current_ = {start, end};
  }

  // How many letters from `start` fit on a line (at least one, at most end - start). The
  // candidates double, then halve, so that a long word costs little more than its length.
  std::size_t longestFitting(std::size_t start, std::size_t end) {
    const std::size_t letters = end - start;
    // From here on, good letters fit (or it is 1, which is accepted unmeasured) and bad letters do
    // not, or exceed the word. With 10 letters of which 6 fit, the probes 2 and 4 pass and 8
    // fails; halving then tries 6 and 7 and returns 6.
    std::size_t good = 1, bad = letters + 1;
    for (std::size_t probe = 2; probe <= letters; probe *= 2) {
      if (!fits(start, start + probe)) {
        bad = probe;
        break;
      }
      good = probe;
    }
    // No probe failed, but the doubling stepped past the end of the word, so its full length is
    // still to be tested.
    if (bad > letters && good < letters) {
      if (fits(start, end)) return letters;
      bad = letters;
    }
    while (bad - good > 1) {
      const std::size_t middle = good + (bad - good) / 2;
      (fits(start, start + middle) ? good : bad) = middle;
    }
    return good;
  }

  const TextParagraph& paragraph_;
  const TextStyle& style_;
  int pixelSize_;
  std::vector<Range> lines_;
  Range current_{0, 0};
  std::map<TextPiece, int> widths_;
};

void addParagraph(std::string_view paragraphText, const TextStyle& style,
                  std::vector<TextLine>& out) {
  const TextParagraph paragraph(utf8::decode(paragraphText), style.font);
  // Without a wrap width the whole paragraph is one line, even when it is empty.
  std::vector<Range> ranges{{0, paragraph.text().size()}};
  if (style.wrapWidth > 0) ranges = LineBreaker(paragraph, style).lines();
  for (const Range& range : ranges) {
    const std::u32string_view chars =
        std::u32string_view(paragraph.text()).substr(range.start, range.end - range.start);
    out.push_back(
        {utf8::encode(chars), paragraph.direction(), paragraph.pieces(range.start, range.end)});
  }
}

// The first letters of a text, for a line in the log.
std::string opening(const TextLayout& layout) {
  const std::string& first = layout.lines.empty() ? std::string() : layout.lines.front().text;
  return utf8::length(first) > 24 ? utf8::sub(first, 1, 24) + "..." : first;
}

}  // namespace

// A newline separates paragraphs rather than ending them: "a\n" gives two lines, and an empty text
// gives one.
TextLayout layoutText(std::string_view text, const TextStyle& style) {
  TextLayout layout;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    addParagraph(text.substr(start, end == std::string_view::npos ? end : end - start), style,
                 layout.lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const int pixelSize = pixelSizeAt(style, 1);
  double widest = 0, height = 0;
  for (const auto& line : layout.lines) {
    const LineMetrics m = measure(line.pieces, style, pixelSize);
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
    lines.push_back(measure(line.pieces, style, pixelSize));
    widest = std::max(widest, lines.back().width);
    height += lines.back().height;
  }
  // Font sizes are rounded to pixels, so a line that fitted at scale 1 can come out wider than the
  // scaled wrap width; the bitmap widens to hold it.
  const int w = std::max(widest, static_cast<int>(std::ceil(style.wrapWidth * scale)));
  const int h = style.boxHeight > 0 ? static_cast<int>(std::ceil(style.boxHeight * scale)) : height;
  // The product is taken in 64 bits, since two int sides could overflow before the comparison.
  if (w > Bitmap::kMaxSide || h > Bitmap::kMaxSide || std::int64_t{w} * h > Bitmap::kMaxPixels) {
    warn("text: \"" + opening(layout) + "\" is too large to draw (" + std::to_string(w) + " x " +
         std::to_string(h) + " pixels)");
    return nullptr;
  }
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
      // Measuring the later pieces may have left this font with another direction or script.
      prepare(style, pixelSize, *placed.piece);
      SurfacePtr glyphs(
          TTF_RenderUTF8_Blended(placed.font, placed.piece->text.c_str(), {255, 255, 255, 255}));
      if (!glyphs) continue;
      // The loop below reads alpha from the top 8 bits, which needs this pixel format.
      if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!glyphs) continue;
      }
      const int x0 = left + placed.x;
      // Lowers fonts with a smaller ascent so that the baselines meet: a line ascent of 24 and a
      // font ascent of 20 start the glyphs 4 pixels down.
      const int y0 = top + line.ascent - TTF_FontAscent(placed.font);
      for (int y = 0; y < glyphs->h; ++y) {
        const int ty = y0 + y;
        // Rows outside the bitmap are skipped, which is what cuts off lines below a fixed box
        // height.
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
      // The colour is not multiplied by alpha and is written even where coverage is 0.
      row[x] = (static_cast<std::uint32_t>(std::lround(c * alpha)) << 24) | rgb;
    }
  }
  // Ink is judged by coverage alone, so text in a fully transparent colour still gets a bitmap.
  if (!anyInk) return nullptr;
  bitmap->updateOpacity();
  return bitmap;
}

}  // namespace platform
