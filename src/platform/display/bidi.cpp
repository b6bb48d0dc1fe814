#include "platform/display/bidi.h"

#include <algorithm>

namespace platform::bidi {

namespace {

// Bidirectional character types, reduced to what plain text needs.
enum class Type { L, R, AL, EN, AN, ES, ET, CS, NSM, WS, ON };

bool between(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

Type classify(char32_t c) {
  if (between(c, '0', '9') || between(c, 0x06F0, 0x06F9)) return Type::EN;
  if (between(c, 0x0660, 0x0669) || c == 0x066B || c == 0x066C) return Type::AN;
  if (c == '+' || c == '-') return Type::ES;
  if (c == ',' || c == '.' || c == ':' || c == '/' || c == 0x00A0 || c == 0x060C) return Type::CS;
  if (c == '#' || c == '$' || c == '%' || between(c, 0x00A2, 0x00A5) || c == 0x00B0 ||
      c == 0x066A || between(c, 0x20A0, 0x20CF)) {
    return Type::ET;
  }
  if (between(c, 0x064B, 0x065F) || c == 0x0670 || between(c, 0x06D6, 0x06DC) ||
      between(c, 0x06DF, 0x06E4) || c == 0x06E7 || c == 0x06E8 || between(c, 0x06EA, 0x06ED) ||
      between(c, 0x0300, 0x036F) || between(c, 0x0591, 0x05BD)) {
    return Type::NSM;
  }
  if (c == ' ' || c == '\t' || between(c, 0x2000, 0x200A) || c == 0x3000) return Type::WS;
  if (between(c, 0x0590, 0x05FF) || between(c, 0xFB1D, 0xFB4F)) return Type::R;
  if (between(c, 0x0600, 0x08FF) || between(c, 0xFB50, 0xFDFF) || between(c, 0xFE70, 0xFEFF)) {
    return Type::AL;
  }
  if (c < 0x80) {
    const bool letter = between(c, 'a', 'z') || between(c, 'A', 'Z');
    return letter ? Type::L : Type::ON;
  }
  if (between(c, 0x2010, 0x2BFF) || between(c, 0x00A1, 0x00BF) || c == 0x00D7 || c == 0x00F7) {
    return Type::ON;
  }
  return Type::L;  // other scripts and symbols of the planes above: left to right
}

// Resolves weak and neutral types (rules W1 to W7, N1 and N2) to L, R, EN or AN.
void resolveTypes(std::vector<Type>& types, Direction paragraph) {
  const Type sos = paragraph == Direction::RightToLeft ? Type::R : Type::L;
  const std::size_t n = types.size();
  for (std::size_t i = 0; i < n; ++i) {  // W1: marks take the type of what they sit on
    if (types[i] == Type::NSM) types[i] = i == 0 ? sos : types[i - 1];
  }
  Type lastStrong = sos;  // W2, W3 and W7 look back at the last strong letter
  std::vector<Type> strongBefore(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (types[i] == Type::L || types[i] == Type::R || types[i] == Type::AL) lastStrong = types[i];
    strongBefore[i] = lastStrong;
    if (types[i] == Type::EN && lastStrong == Type::AL) types[i] = Type::AN;
  }
  for (auto& t : types) {
    if (t == Type::AL) t = Type::R;
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {  // W4: one separator inside a number
    const Type a = types[i - 1], b = types[i + 1];
    if (types[i] == Type::ES && a == Type::EN && b == Type::EN) types[i] = Type::EN;
    if (types[i] == Type::CS && a == b && (a == Type::EN || a == Type::AN)) types[i] = a;
  }
  for (std::size_t i = 0; i < n; ++i) {  // W5: currency and percent signs beside a number
    if (types[i] != Type::ET) continue;
    std::size_t j = i;
    while (j < n && types[j] == Type::ET) ++j;
    const bool touchesNumber =
        (i > 0 && types[i - 1] == Type::EN) || (j < n && types[j] == Type::EN);
    for (std::size_t k = i; k < j; ++k) types[k] = touchesNumber ? Type::EN : Type::ON;
    i = j - 1;
  }
  for (std::size_t i = 0; i < n; ++i) {  // W6, W7
    if (types[i] == Type::ES || types[i] == Type::CS || types[i] == Type::WS) types[i] = Type::ON;
    if (types[i] == Type::EN && strongBefore[i] == Type::L) types[i] = Type::L;
  }
  // N1, N2: neutrals between letters of one direction take it (numbers count as right to left),
  // the others take the paragraph's.
  auto direction = [](Type t) { return t == Type::L ? Type::L : Type::R; };
  for (std::size_t i = 0; i < n; ++i) {
    if (types[i] != Type::ON) continue;
    std::size_t j = i;
    while (j < n && types[j] == Type::ON) ++j;
    const Type before = i == 0 ? sos : direction(types[i - 1]);
    const Type after = j == n ? sos : direction(types[j]);
    const Type resolved = before == after ? before : sos;
    for (std::size_t k = i; k < j; ++k) types[k] = resolved;
    i = j - 1;
  }
}

int level(Type t, Direction paragraph) {
  if (paragraph == Direction::LeftToRight) {
    return t == Type::L ? 0 : t == Type::R ? 1 : 2;
  }
  return t == Type::R ? 1 : 2;
}

}  // namespace

std::u32string decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80         ? 0
                      : (b >> 5) == 6  ? 1
                      : (b >> 4) == 14 ? 2
                      : (b >> 3) == 30 ? 3
                                       : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      ok = (next >> 6) == 2;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

std::string encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool isArabicScript(char32_t c) {
  return between(c, 0x0600, 0x06FF) || between(c, 0x0750, 0x077F) || between(c, 0x08A0, 0x08FF) ||
         between(c, 0xFB50, 0xFDFF) || between(c, 0xFE70, 0xFEFF);
}

Direction paragraphDirection(std::string_view text) {
  for (char32_t c : decode(text)) {
    const Type t = classify(c);
    if (t == Type::L) return Direction::LeftToRight;
    if (t == Type::R || t == Type::AL) return Direction::RightToLeft;
  }
  return Direction::LeftToRight;
}

std::vector<Run> visualRuns(std::string_view line, Direction paragraph) {
  const std::u32string chars = decode(line);
  if (chars.empty()) return {};
  std::vector<Type> types(chars.size());
  std::transform(chars.begin(), chars.end(), types.begin(), classify);
  std::vector<bool> trailingSpace(chars.size(), false);
  for (std::size_t i = chars.size(); i-- > 0 && types[i] == Type::WS;) trailingSpace[i] = true;
  resolveTypes(types, paragraph);

  struct Piece {
    std::u32string text;
    int level;
  };
  std::vector<Piece> pieces;
  const int base = paragraph == Direction::RightToLeft ? 1 : 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const int lv = trailingSpace[i] ? base : level(types[i], paragraph);  // rule L1
    if (pieces.empty() || pieces.back().level != lv) pieces.push_back({{}, lv});
    pieces.back().text.push_back(chars[i]);
  }
  // L2: from the highest level down to the lowest odd one, reverse every stretch at that level
  // or above.
  int highest = 0, lowestOdd = 99;
  for (const auto& p : pieces) {
    highest = std::max(highest, p.level);
    if (p.level % 2 == 1) lowestOdd = std::min(lowestOdd, p.level);
  }
  for (int lv = highest; lv >= lowestOdd && lv > 0; --lv) {
    for (std::size_t i = 0; i < pieces.size();) {
      if (pieces[i].level < lv) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < pieces.size() && pieces[j].level >= lv) ++j;
      std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                   pieces.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  std::vector<Run> runs;
  for (const auto& p : pieces) {
    runs.push_back({encode(p.text), p.level % 2 ? Direction::RightToLeft : Direction::LeftToRight});
  }
  return runs;
}

}  // namespace platform::bidi
