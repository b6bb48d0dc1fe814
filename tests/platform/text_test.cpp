/*
 * Lays out and draws text with the test fonts and checks line breaking, shaping, alignment and
 * when a Text renders a new bitmap. Layout tests call layoutText directly, while drawing tests
 * hand a Text to a RecordingCanvas and inspect the bitmaps it collected. The fixture installs the
 * fonts before each test, and expected wrap widths are measured with widthOf instead of being
 * written as numbers.
 */
#include <gtest/gtest.h>

#include "display_test_support.h"
#include "platform/display/text.h"

namespace {

using namespace platform;
using bidi::Direction;
using testsupport::RecordingCanvas;

constexpr auto RTL = Direction::RightToLeft;

class TextTest : public testing::Test {
 protected:
  void SetUp() override { testsupport::useTestFonts(); }

  static double widthOf(const std::string& s, const char* font = "HelveticaNeue") {
    return layoutText(s, {font, 20}).size.width;
  }
  static std::vector<std::string> lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& l : layout.lines) out.push_back(l.text);
    return out;
  }
};

TEST_F(TextTest, WrapsAtSpacesAndBreaksWordsWiderThanTheLine) {
  // The extra unit lets "one two three" just fit, so "four" has to start the second line. The
  // layout then reports this full wrap width, not the width of its longest line.
  const double width = widthOf("one two three") + 1;
  TextStyle style{"HelveticaNeue", 20, width};
  const TextLayout wrapped = layoutText("one two three four five", style);
  EXPECT_EQ(lines(wrapped), (std::vector<std::string>{"one two three", "four five"}));
  EXPECT_DOUBLE_EQ(wrapped.size.width, width);
  const double lineHeight = layoutText("x", {"HelveticaNeue", 20}).size.height;
  EXPECT_GT(lineHeight, 15);
  EXPECT_DOUBLE_EQ(wrapped.size.height, 2 * lineHeight);

  // Half a unit beyond "abc" leaves no room for a fourth letter, so ten letters break as 3 + 3 + 3
  // + 1.
  style.wrapWidth = widthOf("abc") + 0.5;
  EXPECT_EQ(lines(layoutText("abcdefghij", style)),
            (std::vector<std::string>{"abc", "def", "ghi", "j"}));
  // Without a wrap width only the newlines split the text, and the blank line between them keeps
  // its own entry.
  EXPECT_EQ(lines(layoutText("ab\n\ncd", {"HelveticaNeue", 20})),
            (std::vector<std::string>{"ab", "", "cd"}));

  const TextLayout empty = layoutText("", {"HelveticaNeue", 20});
  EXPECT_DOUBLE_EQ(empty.size.width, 0);
  // Empty text has no width but is still one line high.
  EXPECT_DOUBLE_EQ(empty.size.height, lineHeight);
}

TEST_F(TextTest, ArabicIsShapedSoJoinedLettersDifferFromLoneOnes) {
  // Joined forms are narrower than the same letters set apart.
  double apart = 0;
  // Each letter gets its own layout, so it has no neighbour to join and keeps its lone form.
  for (const char* letter : {"س", "ل", "ا", "م"}) apart += widthOf(letter, "HelveticaNeue-Bold");
  const double joined = widthOf("سلام", "HelveticaNeue-Bold");
  EXPECT_GT(joined, 0);
  EXPECT_LT(joined, apart);
  EXPECT_TRUE(fonts().shapingAvailable());
  EXPECT_EQ(layoutText("سلام", {"x", 20}).lines[0].direction, RTL);
}

TEST_F(TextTest, RendersOnlyWhenTextLayoutColourOrResolutionChange) {
  Text text("Score 10", "HelveticaNeue-Bold", 24);
  text.color = {1, 0, 0, 1};
  RecordingCanvas canvas;
  text.draw(canvas, Affine{}, 1);
  // Position, opacity and the transform may change between draws without a new render.
  text.x = 50;
  text.alpha = 0.5;
  text.draw(canvas, text.localTransform(), 0.5);
  EXPECT_EQ(text.renderCount(), 1u);
  ASSERT_EQ(canvas.bitmaps.size(), 2u);
  EXPECT_EQ(canvas.bitmaps[0].bitmap, canvas.bitmaps[1].bitmap);  // the same upload serves both

  const Size before = text.contentSize();
  // The colour is part of the rendered pixels, so it costs a render but leaves the size alone.
  text.color = {0, 0, 1, 1};
  text.draw(canvas, Affine{}, 1);
  EXPECT_EQ(text.renderCount(), 2u);
  EXPECT_EQ(text.contentSize(), before);
  text.text = "Score 100";
  // The new size is known before the next draw, and measuring adds no render of its own: the count
  // only goes from 2 to 3.
  EXPECT_GT(text.contentSize().width, before.width);
  text.draw(canvas, Affine{}, 1);
  EXPECT_EQ(text.renderCount(), 3u);
  canvas.scale = 2;  // a window twice as large renders it sharper
  text.draw(canvas, Affine{}, 1);
  EXPECT_EQ(text.renderCount(), 4u);
  EXPECT_NEAR(canvas.bitmaps.back().bitmap->width(), 2 * text.contentSize().width, 4);
  // The top byte of a pixel is its opacity, which may be zero here, so only the lower 24 bits are
  // compared with pure blue.
  const std::uint32_t ink = canvas.bitmaps.back().bitmap->pixel(
      canvas.bitmaps.back().bitmap->width() / 20, canvas.bitmaps.back().bitmap->height() / 2);
  EXPECT_EQ(ink & 0xFFFFFF, 0x0000FFu);  // every pixel carries the text colour
}

TEST_F(TextTest, AlignsWrappedLinesInsideTheWidth) {
  // The ink of a short line sits at the left, middle or right of the box.
  struct Case {
    TextAlign align;
    double expectedCentre;  // of the ink, as a share of the width
  } cases[] = {{TextAlign::Left, 0.1}, {TextAlign::Center, 0.5}, {TextAlign::Right, 0.9}};
  for (const auto& c : cases) {
    Text text("ab", "HelveticaNeue", 20);
    text.width = 200;
    text.align = c.align;
    RecordingCanvas canvas;
    text.draw(canvas, Affine{}, 1);
    ASSERT_EQ(canvas.bitmaps.size(), 1u);
    const auto& bitmap = *canvas.bitmaps[0].bitmap;
    EXPECT_EQ(bitmap.width(), 200);
    // The bounds start at opposite ends so that the first inked pixel sets both.
    int left = bitmap.width(), right = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        if ((bitmap.pixel(x, y) >> 24) > 0) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    // Ink from 90 to 110 would give 100 / 200 = 0.5. The tolerance of 0.1 is 20 pixels of the box.
    EXPECT_NEAR((left + right) / 2.0 / 200, c.expectedCentre, 0.1);
  }
}

TEST_F(TextTest, UnknownFontNamesStillDrawAndEmptyTextDrawsNothing) {
  for (const char* font :
       {"NoSuchFont", "NoSuchFont-Bold", "native.systemFont", "AmericanTypewriter"}) {
    Text text("Hi", font, 20);
    RecordingCanvas canvas;
    text.draw(canvas, Affine{}, 1);
    EXPECT_EQ(canvas.bitmaps.size(), 1u) << font;
  }
  // Comparing addresses shows that an unknown bold name falls back to the very same face as the
  // bold system font.
  EXPECT_EQ(&FontLibrary::faceFor("NoSuchFont-Bold"), &FontLibrary::faceFor(kSystemFontBold));
  // Spaces take up width but leave no ink, so there is no bitmap to draw.
  Text blank("   ", "HelveticaNeue", 20);
  RecordingCanvas canvas;
  blank.draw(canvas, Affine{}, 1);
  EXPECT_TRUE(canvas.bitmaps.empty());
  EXPECT_GT(blank.contentSize().width, 0);
}

}  // namespace
