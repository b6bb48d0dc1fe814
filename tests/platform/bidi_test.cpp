// The bidirectional order of texts shaped like the game's own: Arabic with Latin words, digits of
// both kinds, brackets, marks and filled placeholders, in both paragraph directions, whole and
// wrapped at every space; and texts no translator should send but some will.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>

#include <string>
#include <vector>

#include "platform/display/bidi.h"
#include "platform/utf8.h"

namespace {

using namespace platform;
using bidi::Direction;
using bidi::Paragraph;

constexpr auto LTR = Direction::LeftToRight;
constexpr auto RTL = Direction::RightToLeft;

// A run as a test writes it: its text in reading order and its direction.
struct ShownRun {
  std::string text;
  Direction direction;
  friend bool operator==(const ShownRun&, const ShownRun&) = default;
};

void PrintTo(const ShownRun& run, std::ostream* os) {
  *os << (run.direction == RTL ? "rtl:'" : "ltr:'") << run.text << "'";
}

std::vector<ShownRun> shown(const Paragraph& paragraph, std::size_t start, std::size_t end) {
  std::vector<ShownRun> out;
  for (const auto& run : paragraph.visualRuns(start, end)) {
    std::u32string text;
    for (std::size_t i = run.start; i < run.end; ++i) {
      if (!paragraph.removedByX9(i)) text.push_back(paragraph.text()[i]);
    }
    if (!text.empty()) out.push_back({utf8::encode(text), run.direction});
  }
  return out;
}

std::vector<ShownRun> shown(const Paragraph& paragraph) {
  return shown(paragraph, 0, paragraph.text().size());
}

// The characters of a line from left to right, the ones that only steer the order left out.
std::vector<std::size_t> visible(const Paragraph& paragraph, std::size_t start, std::size_t end) {
  std::vector<std::size_t> out;
  for (std::size_t index : paragraph.line(start, end).visual) {
    if (!paragraph.removedByX9(index)) out.push_back(index);
  }
  return out;
}

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || (c >= 0x2000 && c <= 0x200A) || c == 0x3000;
}

struct Case {
  const char* text;
  std::optional<Direction> direction;  // none: from the text
  std::vector<ShownRun> expected;      // left to right
};

const Case kCases[] = {
    // Right-to-left paragraphs. A bracketed Latin name stays whole, its brackets with it.
    {"حمّل wordpic (v1.0) الآن",
     std::nullopt,
     {{" الآن", RTL}, {"wordpic (v1.0)", LTR}, {"حمّل ", RTL}}},
    // Brackets around a Latin word inside Arabic take the Arabic direction (and are mirrored
    // by the shaper).
    {"كلمة (COW) صحيحة؟", std::nullopt, {{") صحيحة؟", RTL}, {"COW", LTR}, {"كلمة (", RTL}}},
    {"المستوى 12 من 40",
     std::nullopt,
     {{"40", LTR}, {" من ", RTL}, {"12", LTR}, {"المستوى ", RTL}}},
    {"العدد ١٢٣ هنا", std::nullopt, {{" هنا", RTL}, {"١٢٣", LTR}, {"العدد ", RTL}}},
    // Filled placeholders. Western digits after Arabic letters are Arabic numbers: a number
    // stays whole with its separators, a sign after it goes to its left.
    {"لقد أكملت المستوى 5!", std::nullopt, {{"!", RTL}, {"5", LTR}, {"لقد أكملت المستوى ", RTL}}},
    {"وفر 3.5% الآن بـ 1,000 عملة",
     std::nullopt,
     {{" عملة", RTL}, {"1,000", LTR}, {"% الآن بـ ", RTL}, {"3.5", LTR}, {"وفر ", RTL}}},
    // A translator's right-to-left mark makes a paragraph that starts in Latin read from the
    // right.
    {"\u200Fwordpic 2 متاح", std::nullopt, {{" متاح", RTL}, {"wordpic 2", LTR}, {"\u200F", RTL}}},
    // The same sentence in a left-to-right paragraph: the brackets go with the Latin word.
    {"كلمة (COW) صحيحة؟", LTR, {{"كلمة", RTL}, {" (COW) ", LTR}, {"صحيحة؟", RTL}}},
    // Left-to-right paragraphs.
    {"Guess: (كلمة)", std::nullopt, {{"Guess: (", LTR}, {"كلمة", RTL}, {")", LTR}}},
    {"go سلام 42 عليكم",
     std::nullopt,
     {{"go ", LTR}, {" عليكم", RTL}, {"42", LTR}, {"سلام ", RTL}}},
    {"Level 12 of 40", std::nullopt, {{"Level 12 of 40", LTR}}},
    {"Level ١٢ of 40", std::nullopt, {{"Level ", LTR}, {"١٢", LTR}, {" of 40", LTR}}},
    // A non-joiner between two Arabic words is not a letter of its own: the words keep their
    // order in a left-to-right paragraph.
    {"بقرة\u200Cكلب", LTR, {{"بقرةكلب", RTL}}},
    {"Play \u2067لعبة\u2069 now",
     std::nullopt,
     {{"Play \u2067", LTR}, {"لعبة", RTL}, {"\u2069 now", LTR}}},
    // A Latin sentence forced right to left: its words keep their order, the full stop goes to
    // the paragraph's end (the left).
    {"Score: 10.", RTL, {{".", RTL}, {"Score: 10", LTR}}},
};

TEST(Bidi, GameTextsShowTheirRunsInReadingOrder) {
  for (const auto& c : kCases) {
    const Paragraph paragraph(utf8::decode(c.text), c.direction);
    EXPECT_EQ(shown(paragraph), c.expected) << c.text;
  }
}

// Levels are resolved once for the paragraph, so a line break never moves a character across
// the others: each line shows its characters in the order the whole paragraph shows them. Only
// the spaces at a line's end may move (to the paragraph's side, rule L1).
TEST(Bidi, ALineBrokenAtAnySpaceKeepsTheParagraphsOrder) {
  for (const auto& c : kCases) {
    for (auto direction : {std::optional<Direction>(), std::optional(LTR), std::optional(RTL)}) {
      if (c.direction && direction && *direction != *c.direction) continue;
      const Paragraph paragraph(utf8::decode(c.text), direction ? direction : c.direction);
      const std::u32string& text = paragraph.text();
      const auto whole = visible(paragraph, 0, text.size());
      for (std::size_t space = 0; space < text.size(); ++space) {
        if (text[space] != U' ') continue;
        for (auto [start, end] :
             {std::pair{std::size_t{0}, space}, std::pair{space + 1, text.size()}}) {
          std::size_t keptEnd = end;  // trailing spaces may move
          while (keptEnd > start && isSpace(text[keptEnd - 1])) --keptEnd;
          std::vector<std::size_t> expected;
          for (std::size_t index : whole) {
            if (index >= start && index < keptEnd) expected.push_back(index);
          }
          std::vector<std::size_t> got;
          for (std::size_t index : visible(paragraph, start, end)) {
            if (index < keptEnd) got.push_back(index);
          }
          EXPECT_EQ(got, expected)
              << c.text << " broken at " << space << ", line " << start << ".." << end;
        }
      }
    }
  }
}

TEST(Bidi, AWrappedRightToLeftLineKeepsPunctuationWithItsWord) {
  // Broken after the comma: the comma still follows "Facebook" (to its right), as it does in the
  // whole paragraph.
  const Paragraph paragraph(utf8::decode("تابعنا على Facebook, App Store"));
  const std::size_t comma = paragraph.text().find(U',');
  EXPECT_EQ(shown(paragraph, 0, comma + 1),
            (std::vector<ShownRun>{{"Facebook,", LTR}, {"تابعنا على ", RTL}}));
  EXPECT_EQ(shown(paragraph, comma + 2, paragraph.text().size()),
            (std::vector<ShownRun>{{"App Store", LTR}}));
}

TEST(Bidi, ParagraphDirectionComesFromTheFirstStrongLetterOutsideIsolates) {
  EXPECT_EQ(bidi::paragraphDirection(U"123 مرحبا"), RTL);
  EXPECT_EQ(bidi::paragraphDirection(U"(hello)"), LTR);
  EXPECT_EQ(bidi::paragraphDirection(U"..."), LTR);
  EXPECT_EQ(bidi::paragraphDirection(U"\u2067مرحبا\u2069 hello"), LTR);
  EXPECT_EQ(bidi::paragraphDirection(U"\u200F..."), RTL);
  EXPECT_EQ(Paragraph(U"").direction(), LTR);
  EXPECT_EQ(Paragraph(U"", RTL).direction(), RTL);
}

// Texts a translator should not send: each is ordered in time that grows with its length, and
// every character keeps exactly one place.
TEST(Bidi, BrokenAndHugeTextsAreOrderedWithoutLosingAnyCharacter) {
  auto repeated = [](std::u32string_view piece, std::size_t times) {
    std::u32string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::u32string cases[] = {
      U"((( كلمة ]] (a] [b)",                        // unpaired and crossed brackets
      repeated(U"\u200F", 10000),                    // ten thousand marks
      repeated(U"\u202B\u2067a", 3000) + U"ب",       // embeddings and isolates never closed
      repeated(U"\u202C\u2069\u202C", 2000),         // closings without openings
      repeated(U"Word كلمة 12, (x) ", 100000 / 17),  // a paragraph of 100,000 characters
      U"\xFFFD\xFFFD \xD800 \xDFFF ب",               // replaced bytes and lone surrogates
  };
  for (const auto& text : cases) {
    const Paragraph paragraph(text);
    const auto line = paragraph.line(0, text.size());
    std::vector<std::size_t> sorted = line.visual;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> every(text.size());
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(sorted, every) << text.size() << " characters";
    std::size_t covered = 0;
    for (const auto& run : paragraph.visualRuns(0, text.size())) covered += run.end - run.start;
    EXPECT_EQ(covered, text.size());
  }
  // Lines past the end are empty rather than out of bounds.
  const Paragraph shortText(U"ab");
  EXPECT_TRUE(shortText.line(5, 9).visual.empty());
  EXPECT_TRUE(shortText.visualRuns(1, 99).size() == 1);
}

}  // namespace
