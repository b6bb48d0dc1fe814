// The typesetter on mixed scripts: wrapped paragraphs keep the order of the whole paragraph,
// every character goes to a font that has it, a character no font has is reported once, and
// broken or huge texts are drawn or refused with one line in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_test_support.h"
#include "platform/diagnostics.h"
#include "platform/display/text.h"
#include "platform/utf8.h"

namespace {

using namespace platform;
using bidi::Direction;

constexpr auto LTR = Direction::LeftToRight;
constexpr auto RTL = Direction::RightToLeft;

// The characters of a line from left to right on screen, as its pieces give them.
std::u32string onScreen(const TextLine& line) {
  std::u32string out;
  for (const auto& piece : line.pieces) {
    std::u32string chars = utf8::decode(piece.text);
    if (piece.direction == RTL) std::reverse(chars.begin(), chars.end());
    out += chars;
  }
  return out;
}

// Whether every character of `part` appears in `whole`, in the same order.
bool inOrderWithin(std::u32string_view part, std::u32string_view whole) {
  std::size_t at = 0;
  for (char32_t c : part) {
    at = whole.find(c, at);
    if (at == whole.npos) return false;
    ++at;
  }
  return true;
}

// Warnings written while it lives.
class LogCapture {
 public:
  LogCapture() {
    setDiagnosticSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { setDiagnosticSink({}); }
  std::size_t count(std::string_view part) const {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  std::vector<std::string> lines;
};

class TextScripts : public testing::Test {
 protected:
  void SetUp() override { testsupport::useTestFonts(); }
};

TEST_F(TextScripts, EveryCharacterIsDrawnWithAFontThatHasIt) {
  const char* texts[] = {
      "كلمة (COW) صحيحة؟", "حمّل wordpic (v1.0) الآن", "نسبة_النجاح 50% [رائع]!",
      "Guess: (كلمة)",     "é ü ß « » — €",           "العدد ١٢٣، ثم 45؛ انتهى.",
  };
  for (const char* font : {"HelveticaNeue", "HelveticaNeue-Bold"}) {
    for (const char* text : texts) {
      const TextLayout layout = layoutText(text, {font, 20});
      ASSERT_EQ(layout.lines.size(), 1u);
      for (const auto& piece : layout.lines[0].pieces) {
        for (char32_t c : utf8::decode(piece.text)) {
          EXPECT_TRUE(fonts().hasGlyph(font, piece.script, c))
              << text << ": U+" << std::hex << static_cast<unsigned>(c) << " in "
              << (piece.script == Script::Arabic ? "the Arabic" : "the Latin") << " font";
        }
      }
    }
  }
}

TEST_F(TextScripts, PunctuationAfterArabicComesFromTheLatinFontOnlyWhereTheArabicHasNone) {
  const TextLayout layout = layoutText("كلمة (COW) صحيحة؟", {"HelveticaNeue-Bold", 20});
  ASSERT_EQ(layout.lines.size(), 1u);
  std::vector<TextPiece> expected = {
      {" صحيحة؟", RTL, Script::Arabic}, {")", RTL, Script::Latin},      {"COW", LTR, Script::Latin},
      {"(", RTL, Script::Latin},        {"كلمة ", RTL, Script::Arabic},
  };
  EXPECT_EQ(layout.lines[0].pieces, expected);
}

TEST_F(TextScripts, ACharacterNoFontHasIsReportedOnceAndStillTakesItsPlace) {
  LogCapture log;
  const TextLayout once = layoutText("a中b 中", {"HelveticaNeue", 20});
  const TextLayout again = layoutText("中", {"HelveticaNeue-Bold", 20});
  EXPECT_EQ(log.count("U+4E2D"), 1u);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_GT(again.size.width, 0);  // the missing-glyph box
  EXPECT_GT(once.size.width, layoutText("ab ", {"HelveticaNeue", 20}).size.width);
  EXPECT_TRUE(renderText(once, {"HelveticaNeue", 20}, 1));
}

// A wrapped paragraph reads as the whole paragraph would: the characters of each line appear in
// the order they have on one long line (spaces aside, which may move to a line's end).
TEST_F(TextScripts, WrappedMixedParagraphsKeepTheOrderOfTheWholeParagraph) {
  const char* texts[] = {
      "حمّل لعبة wordpic (v1.0) الآن وشارك أصدقاءك على Facebook, App Store والمزيد",
      "تابعنا على Facebook, App Store",
      "Find the word: (كلمة صحيحة) then press OK, 12 ١٢ times.",
  };
  for (const char* text : texts) {
    const TextLayout whole = layoutText(text, {"HelveticaNeue", 16});
    ASSERT_EQ(whole.lines.size(), 1u);
    const std::u32string line = onScreen(whole.lines[0]);
    for (double width : {90.0, 140.0, 200.0}) {
      const TextLayout wrapped = layoutText(text, {"HelveticaNeue", 16, width});
      ASSERT_GT(wrapped.lines.size(), 1u) << text;
      for (const TextLine& part : wrapped.lines) {
        EXPECT_EQ(part.direction, whole.lines[0].direction);
        std::u32string got = onScreen(part);
        std::erase(got, U' ');
        // The same characters in the same order as on the one long line, others between.
        std::u32string expected = line;
        std::erase(expected, U' ');
        EXPECT_TRUE(inOrderWithin(got, expected))
            << text << " at " << width << ": line \"" << part.text << "\"";
      }
    }
  }
  // The comma after "Facebook" stays at its right when the line breaks after it.
  const TextLayout facebook =
      layoutText("تابعنا على Facebook, App Store",
                 {"HelveticaNeue", 16,
                  layoutText("تابعنا على Facebook, App", {"HelveticaNeue", 16}).size.width - 1});
  ASSERT_EQ(facebook.lines.size(), 2u);
  EXPECT_EQ(facebook.lines[0].pieces.front(), (TextPiece{"Facebook,", LTR, Script::Latin}));
}

TEST_F(TextScripts, BrokenAndHugeTextsAreDrawnOrRefusedWithOneLine) {
  auto repeated = [](const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::string drawn[] = {
      "((( كلمة ]] (a] [b)",
      "bad \xC3 bytes \xED\xA0\x80 \xF4\x90\x80\x80 كلمة \xFF",  // a broken sequence, a surrogate
      repeated("\u200F", 10000) + "ok",
      repeated("\u202B\u2067كلمة ", 200),  // embeddings and isolates never closed
  };
  for (const auto& text : drawn) {
    LogCapture log;
    const TextStyle style{"HelveticaNeue", 16, 200};
    const TextLayout layout = layoutText(text, style);
    EXPECT_TRUE(renderText(layout, style, 1)) << text.substr(0, 40);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
  // Too large for any bitmap: laid out, then refused with one line.
  const std::string huge = repeated("Word كلمة 12, (x) ", 100000 / 17);
  for (double width : {0.0, 300.0}) {
    LogCapture log;
    const TextStyle style{"HelveticaNeue", 16, width};
    const TextLayout layout = layoutText(huge, style);
    EXPECT_EQ(renderText(layout, style, 1), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("too large to draw"), std::string::npos) << log.lines[0];
  }
}

}  // namespace
