/*
 * Reads the text form of a bitmap font descriptor into lookup tables and lays out text with them.
 * parseBmFont goes line by line: splitLine breaks a line into a tag and pairs, readInt turns
 * values into numbers, and checks that span several lines wait until the whole text is read.
 * layoutText decodes UTF-8 into code points, finds a glyph for each and places the lines centred
 * on the origin.
 */
#include "platform/bmfont_format.h"

#include <charconv>

#include "platform/utf8.h"

namespace platform {

namespace {

using Pairs = std::map<std::string, std::string, std::less<>>;

// Splits "tag key=value key="quoted value"" into the tag and its pairs.
std::string_view splitLine(std::string_view line, Pairs& pairs) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipBlanks();
  const std::size_t tagStart = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  const std::string_view tag = line.substr(tagStart, i - tagStart);
  // Each pass consumes at least one character, a key's or the '=', so the loop ends even on
  // malformed lines.
  while (true) {
    skipBlanks();
    if (i >= line.size()) break;
    const std::size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string key(line.substr(keyStart, i - keyStart));
    std::string value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        // A quoted value may hold blanks, as in face="My Font". Without a closing quote it runs to
        // the end of the line.
        const std::size_t end = close == std::string_view::npos ? line.size() : close;
        value = line.substr(i + 1, end - i - 1);
        i = close == std::string_view::npos ? line.size() : close + 1;
      } else {
        const std::size_t valueStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        value = line.substr(valueStart, i - valueStart);
      }
    }
    // A key without '=' gets an empty value, and a repeated key keeps its last one.
    pairs[std::move(key)] = std::move(value);
  }
  return tag;
}

// The whole number under `key` (its first one for lists such as "padding=1,1,1,1"); `fallback`
// when absent. False when the value is there but is no number.
bool readInt(const Pairs& pairs, std::string_view key, int fallback, int& out) {
  auto it = pairs.find(key);
  if (it == pairs.end()) {
    out = fallback;
    return true;
  }
  const std::string& text = it->second;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // Accepts "12" and "12,5" (as 12), but not "12px", an empty value or a number too large for an
  // int. The test against end comes first because *ptr may not be read there.
  return ec == std::errc() && (ptr == end || *ptr == ',');
}

std::uint32_t decodeAt(std::string_view text, std::size_t offset, std::size_t size) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[offset + k]); };
  if (size == 1) return byte(0);
  // The mask drops the length bits of the lead byte, leaving 5, 4 or 3 bits for sizes 2, 3 and 4.
  // The bytes C3 A9 give 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  std::uint32_t code = byte(0) & (0xFF >> (size + 1));
  for (std::size_t k = 1; k < size; ++k) code = (code << 6) | (byte(k) & 0x3F);
  return code;
}

std::vector<std::uint32_t> codePoints(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    // At least one byte is taken each time, so a reported size of 0 cannot stall the loop.
    const std::size_t size = std::max<std::size_t>(1, utf8::charSize(text, i));
    out.push_back(decodeAt(text, i, size));
    i += size;
  }
  return out;
}

}  // namespace

// The pointer leads into this font's own table, so it must not outlive the font.
const BmGlyph* BmFont::glyph(std::uint32_t id) const {
  auto it = glyphs.find(id);
  return it == glyphs.end() ? nullptr : &it->second;
}

// Order matters: the pair (A, V) is looked up apart from (V, A). A pair that is not listed needs
// no adjustment.
int BmFont::kerningBetween(std::uint32_t first, std::uint32_t second) const {
  auto it = kerning.find({first, second});
  return it == kerning.end() ? 0 : it->second;
}

// Stops at the first error and gives no partial font. Lines with an unknown tag are skipped, and
// `problem` may be null.
std::optional<BmFont> parseBmFont(std::string_view text, std::string* problem) {
  auto fail = [&](std::string why) -> std::optional<BmFont> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  BmFont font;
  bool sawCommon = false;
  int lineNumber = 0;
  // What the descriptor says it holds, against what it does: a file cut short holds less.
  std::optional<int> saysPages, saysChars, saysKernings;
  int pageLines = 0, charLines = 0, kerningLines = 0;
  auto readCount = [&](const Pairs& pairs, std::optional<int>& out) {
    int count = 0;
    // A count that is missing or unreadable stays unset, which turns off its check below instead
    // of failing the font.
    if (pairs.count("count") && readInt(pairs, "count", 0, count)) out = count;
  };
  // With <=, empty text or text after a final newline gives one more empty line, whose empty tag
  // matches nothing. Setting start past text.size() ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    Pairs pairs;
    const std::string_view tag = splitLine(line, pairs);
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (tag == "info") {
      font.face = pairs.count("face") ? pairs["face"] : "";
      if (!readInt(pairs, "size", 0, font.size)) return fail(where + "size is not a number");
    } else if (tag == "common") {
      sawCommon = true;
      if (!readInt(pairs, "lineHeight", 0, font.lineHeight) ||
          !readInt(pairs, "base", 0, font.base) || !readInt(pairs, "scaleW", 0, font.scaleW) ||
          !readInt(pairs, "scaleH", 0, font.scaleH)) {
        return fail(where + "a common value is not a number");
      }
      int pages = 0;
      if (pairs.count("pages") && readInt(pairs, "pages", 0, pages)) saysPages = pages;
    } else if (tag == "page") {
      int id = 0;
      if (!pairs.count("id") || !readInt(pairs, "id", 0, id))
        return fail(where + "page without id");
      if (!pairs.count("file") || pairs["file"].empty()) return fail(where + "page without file");
      font.pages[id] = pairs["file"];
      ++pageLines;
    } else if (tag == "char") {
      BmGlyph g;
      int id = -1;
      // The fallback of -1 makes a missing id fail the same test as a negative one.
      if (!readInt(pairs, "id", -1, id) || id < 0) return fail(where + "char without id");
      g.id = static_cast<std::uint32_t>(id);
      if (!readInt(pairs, "x", 0, g.x) || !readInt(pairs, "y", 0, g.y) ||
          !readInt(pairs, "width", 0, g.width) || !readInt(pairs, "height", 0, g.height) ||
          !readInt(pairs, "xoffset", 0, g.xOffset) || !readInt(pairs, "yoffset", 0, g.yOffset) ||
          !readInt(pairs, "xadvance", 0, g.xAdvance) || !readInt(pairs, "page", 0, g.page)) {
        return fail(where + "a char value is not a number");
      }
      if (g.width < 0 || g.height < 0) return fail(where + "char of negative size");
      // A repeated id replaces the earlier glyph but still adds to charLines: the declared count
      // is compared with lines, not with distinct glyphs.
      font.glyphs[g.id] = g;
      ++charLines;
    } else if (tag == "kerning") {
      int first = 0, second = 0, amount = 0;
      if (!readInt(pairs, "first", 0, first) || !readInt(pairs, "second", 0, second) ||
          !readInt(pairs, "amount", 0, amount)) {
        return fail(where + "a kerning value is not a number");
      }
      font.kerning[{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)}] =
          amount;
      ++kerningLines;
    } else if (tag == "chars") {
      readCount(pairs, saysChars);
    } else if (tag == "kernings") {
      readCount(pairs, saysKernings);
    }
  }
  if (!sawCommon) return fail("no common line");
  // A missing lineHeight was read as 0, so it is refused here too.
  if (font.lineHeight <= 0) return fail("lineHeight is not above 0");
  if (font.pages.empty()) return fail("no page line");
  if (font.glyphs.empty()) return fail("no char line");
  const std::pair<const char*, std::pair<std::optional<int>, int>> counts[] = {
      {"page", {saysPages, pageLines}},
      {"char", {saysChars, charLines}},
      {"kerning", {saysKernings, kerningLines}},
  };
  for (const auto& [what, count] : counts) {
    // With "chars count=95" and only 60 char lines, the font is refused.
    if (count.first && *count.first != count.second) {
      return fail("says it has " + std::to_string(*count.first) + " " + what + " lines but has " +
                  std::to_string(count.second) + " (a file cut short?)");
    }
  }
  // Checked only now because a page line may come after the chars that use it. A char without a
  // page value is on page 0.
  for (const auto& [id, g] : font.glyphs) {
    if (!font.pages.count(g.page)) {
      return fail("char " + std::to_string(id) + " is on page " + std::to_string(g.page) +
                  ", which is not listed");
    }
  }
  return font;
}

// Lines are first laid out from x = 0, since their widths are not known until they end, and then
// shifted to the centre. Empty text still counts as one line, so its height is one lineHeight.
BmTextLayout layoutText(const BmFont& font, std::string_view utf8) {
  struct Line {
    std::vector<PlacedGlyph> glyphs;
    double advance = 0;
  };
  std::vector<Line> lines(1);
  const BmGlyph* standIn = font.glyph('?');
  // 0 means no glyph before this one. A newline resets it, so kerning never reaches across lines.
  std::uint32_t previous = 0;
  for (std::uint32_t code : codePoints(utf8)) {
    if (code == '\r') continue;
    if (code == '\n') {
      lines.emplace_back();
      previous = 0;
      continue;
    }
    const BmGlyph* g = font.glyph(code);
    if (!g) g = standIn;
    // With neither the glyph nor '?' in the font, the character takes no room and `previous`
    // stays, so its neighbours are kerned together.
    if (!g) continue;
    Line& line = lines.back();
    // Kerning goes by the glyph drawn, so a replaced character is kerned as '?'.
    if (previous) line.advance += font.kerningBetween(previous, g->id);
    // A glyph without a picture, such as a space, only moves the pen on.
    if (g->width > 0 && g->height > 0) {
      line.glyphs.push_back({g, line.advance + g->xOffset, static_cast<double>(g->yOffset)});
    }
    line.advance += g->xAdvance;
    previous = g->id;
  }
  BmTextLayout layout;
  layout.height = static_cast<double>(lines.size()) * font.lineHeight;
  for (const Line& line : lines) layout.width = std::max(layout.width, line.advance);
  // Two lines with lineHeight 40 make a height of 80: the first starts at y = -40, the second at
  // 0. A line with an advance of 60 starts at x = -30, whatever the other line's width.
  const double top = -layout.height / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double left = -lines[i].advance / 2;
    const double lineTop = top + static_cast<double>(i) * font.lineHeight;
    for (PlacedGlyph placed : lines[i].glyphs) {
      placed.x += left;
      placed.y += lineTop;
      layout.glyphs.push_back(placed);
    }
  }
  return layout;
}

}  // namespace platform
