/*
 * Checks the reading of text bitmap font descriptors and the text layout done with the result. One
 * small descriptor, kFont, supplies most of the numbers: the first test reads it into fields,
 * pages, glyphs and kerning, the second compares the message for broken descriptors, some of them
 * cut out of kFont, and the third lays text out with the parsed font. A changed metric or line in
 * kFont can therefore move expected values in more than one test.
 */
#include "platform/bmfont_format.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Two pages, a quoted face with a blank, CR LF line ends, a blank glyph and one kerning pair.
constexpr std::string_view kFont =
    "info face=\"Test Sans\" size=32 bold=0 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=40 base=30 scaleW=128 scaleH=64 pages=2 packed=0\r\n"
    "page id=0 file=\"test_0.png\"\r\n"
    "page id=1 file=\"test_1.png\"\r\n"
    "chars count=4\r\n"
    "char id=32   x=0   y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\r\n"
    "char id=65   x=2   y=3  width=20 height=24 xoffset=1 yoffset=6 xadvance=22 page=0 chnl=15\r\n"
    "char id=86   x=40  y=3  width=18 height=24 xoffset=0 yoffset=6 xadvance=20 page=1 chnl=15\r\n"
    "char id=1575 x=60  y=3  width=6  height=30 xoffset=2 yoffset=2 xadvance=8  page=1 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=86 amount=-3\r\n";

TEST(BmFontFormat, ReadsInfoCommonPagesCharsAndKerning) {
  std::string problem;
  auto font = parseBmFont(kFont, &problem);
  ASSERT_TRUE(font) << problem;
  EXPECT_EQ(font->face, "Test Sans");
  EXPECT_EQ(font->size, 32);
  EXPECT_EQ(font->lineHeight, 40);
  EXPECT_EQ(font->base, 30);
  EXPECT_EQ(font->scaleW, 128);
  ASSERT_EQ(font->pages.size(), 2u);
  EXPECT_EQ(font->pages.at(1), "test_1.png");
  ASSERT_NE(font->glyph('V'), nullptr);
  EXPECT_EQ(font->glyph('V')->page, 1);
  EXPECT_EQ(font->glyph('V')->x, 40);
  EXPECT_NE(font->glyph(1575), nullptr);  // Arabic alef
  EXPECT_EQ(font->kerningBetween('A', 'V'), -3);
  // Kerning belongs to an ordered pair: only A before V is listed, so the reverse order gives 0.
  EXPECT_EQ(font->kerningBetween('V', 'A'), 0);
}

// Messages about a single line carry its number, counted from 1; those about the descriptor as a
// whole do not. Stopping kFont at char 86 leaves chars 32 and 65 of the announced 4, and stopping
// it at the kerning line leaves a count of 1 with nothing after it.
TEST(BmFontFormat, BrokenDescriptorsSayWhy) {
  struct Case {
    std::string text;
    std::string problem;
  } cases[] = {
      {"", "no common line"},
      {"info face=x\npage id=0 file=a.png\nchar id=65 width=1 height=1", "no common line"},
      {"common lineHeight=0\npage id=0 file=a.png\nchar id=65", "lineHeight is not above 0"},
      {"common lineHeight=10\nchar id=65", "no page line"},
      {"common lineHeight=10\npage id=0 file=a.png", "no char line"},
      {"common lineHeight=10\npage id=0 file=a.png\nchar id=65 page=3",
       "char 65 is on page 3, which is not listed"},
      {"common lineHeight=ten\n", "line 1: a common value is not a number"},
      {"common lineHeight=10\npage id=0\n", "line 2: page without file"},
      {"common lineHeight=10\npage id=0 file=a.png\nchar id=65 x=1a",
       "line 3: a char value is not a number"},
      {"common lineHeight=10\npage id=0 file=a.png\nchar x=1", "line 3: char without id"},
      {"\x89PNG\r\n\x1a\n binary", "no common line"},
      // Cut short: fewer lines than the descriptor announces.
      {std::string(kFont.substr(0, kFont.find("char id=86"))),
       "says it has 4 char lines but has 2 (a file cut short?)"},
      {std::string(kFont.substr(0, kFont.find("kerning first"))),
       "says it has 1 kerning lines but has 0 (a file cut short?)"},
      {"common lineHeight=10 pages=2\npage id=0 file=a.png\nchar id=65",
       "says it has 2 page lines but has 1 (a file cut short?)"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(parseBmFont(c.text, &problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

TEST(BmFontFormat, LayoutCentresLinesAndAppliesKerning) {
  auto font = parseBmFont(kFont);
  ASSERT_TRUE(font);
  // "AV": A at pen 0, V at 22 - 3; line advance 22 - 3 + 20 = 39, one line 40 high.
  BmTextLayout layout = layoutText(*font, "AV");
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_DOUBLE_EQ(layout.width, 39);
  EXPECT_DOUBLE_EQ(layout.height, 40);
  // Positions are measured from the centre of the text block, so its left edge is -39 / 2 = -19.5;
  // the glyph's xoffset of 1 is added to the pen.
  EXPECT_DOUBLE_EQ(layout.glyphs[0].x, -19.5 + 1);
  EXPECT_DOUBLE_EQ(layout.glyphs[0].y, -20 + 6);
  EXPECT_DOUBLE_EQ(layout.glyphs[1].x, -19.5 + 19);
  EXPECT_EQ(layout.glyphs[1].glyph->page, 1);

  // A blank moves the pen without a glyph; an unknown letter without "?" is skipped; each line
  // is centred on its own.
  layout = layoutText(*font, "A A\nVz");
  ASSERT_EQ(layout.glyphs.size(), 3u);
  // The first line is the wider one: 22 + 10 + 22 = 54, against 20 for the V.
  EXPECT_DOUBLE_EQ(layout.width, 54);
  EXPECT_DOUBLE_EQ(layout.height, 80);
  EXPECT_DOUBLE_EQ(layout.glyphs[1].x, -27 + 32 + 1);
  EXPECT_DOUBLE_EQ(layout.glyphs[2].x, -10);
  // Two lines of 40 start at -40, so the second line's top is 0 and only the yoffset remains.
  EXPECT_DOUBLE_EQ(layout.glyphs[2].y, 0 + 6);

  // Multi-byte letters are decoded, not read byte by byte.
  layout = layoutText(*font, "\xD8\xA7");
  ASSERT_EQ(layout.glyphs.size(), 1u);
  // The two UTF-8 bytes carry 0x18 and 0x27: 24 x 64 + 39 = 1575.
  EXPECT_EQ(layout.glyphs[0].glyph->id, 1575u);
  EXPECT_TRUE(layoutText(*font, "").glyphs.empty());
}

}  // namespace
