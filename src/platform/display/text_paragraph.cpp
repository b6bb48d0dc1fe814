#include "platform/display/text_paragraph.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/utf8.h"

namespace platform {

namespace {

bool between(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

// Spaces, punctuation and format characters belong to no script: they go with the letters
// around them, so that a shaper sees "كلمة، كلمة" as one piece.
bool neutral(char32_t c) {
  if (bidi::isArabicScript(c)) return false;
  const bool asciiSign =
      c < 0x80 && !between(c, '0', '9') && !between(c, 'a', 'z') && !between(c, 'A', 'Z');
  return asciiSign || between(c, 0xA0, 0xBF) || between(c, 0x2000, 0x206F) || drawsNothing(c);
}

// Characters that never reach the shaper: controls, and the marks, embeddings and isolates that
// only steer the bidirectional order.
bool leftOut(char32_t c) {
  return c < 0x20 || between(c, 0x7F, 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         between(c, 0x202A, 0x202E) || between(c, 0x2066, 0x2069);
}

Script scriptOf(char32_t c) {
  return bidi::isArabicScript(c) ? Script::Arabic : Script::Latin;
}

// The font each character would use: a letter its script's, a neutral that of the letter before
// it in the same level run (or after it, at the run's start).
std::vector<Script> preferredScripts(const bidi::Paragraph& paragraph) {
  const std::u32string& text = paragraph.text();
  std::vector<Script> preferred(text.size(), Script::Latin);
  for (std::size_t runStart = 0; runStart < text.size();) {
    std::size_t runEnd = runStart;
    while (runEnd < text.size() && paragraph.level(runEnd) == paragraph.level(runStart)) ++runEnd;
    std::optional<Script> last;
    for (std::size_t i = runStart; i < runEnd; ++i) {
      if (neutral(text[i])) {
        if (last) preferred[i] = *last;
        continue;
      }
      const Script script = scriptOf(text[i]);
      if (!last) std::fill(preferred.begin() + runStart, preferred.begin() + i, script);
      preferred[i] = script;
      last = script;
    }
    runStart = runEnd;
  }
  return preferred;
}

std::vector<Script> drawingScripts(const bidi::Paragraph& paragraph, std::string_view fontName) {
  const std::u32string& text = paragraph.text();
  std::vector<Script> scripts = preferredScripts(paragraph);
  // Most texts repeat few characters: each is looked up in the fonts once.
  std::map<std::pair<char32_t, Script>, std::optional<Script>> known;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (drawsNothing(c)) {
      if (i > 0) scripts[i] = scripts[i - 1];  // a joiner stays in the piece it joins
      continue;
    }
    const auto key = std::pair{c, scripts[i]};
    auto found = known.find(key);
    if (found == known.end()) {
      found = known.emplace(key, fonts().drawingScript(fontName, scripts[i], c)).first;
      if (!found->second) fonts().reportMissing(c);
    }
    if (found->second) scripts[i] = *found->second;
  }
  return scripts;
}

}  // namespace

TextParagraph::TextParagraph(std::u32string text, std::string_view fontName)
    : bidi_(std::move(text)), scripts_(drawingScripts(bidi_, fontName)) {}

std::vector<TextPiece> TextParagraph::pieces(std::size_t start, std::size_t end) const {
  const std::u32string& chars = text();
  std::vector<TextPiece> out;
  for (const bidi::Run& run : bidi_.visualRuns(start, end)) {
    std::vector<TextPiece> logical;
    std::u32string current;
    Script script = Script::Latin;
    for (std::size_t i = run.start; i < run.end; ++i) {
      if (leftOut(chars[i])) continue;
      if (!current.empty() && scripts_[i] != script) {
        logical.push_back({utf8::encode(current), run.direction, script});
        current.clear();
      }
      script = scripts_[i];
      current.push_back(chars[i]);
    }
    if (!current.empty()) logical.push_back({utf8::encode(current), run.direction, script});
    if (run.direction == bidi::Direction::RightToLeft) std::reverse(logical.begin(), logical.end());
    out.insert(out.end(), logical.begin(), logical.end());
  }
  return out;
}

}  // namespace platform
