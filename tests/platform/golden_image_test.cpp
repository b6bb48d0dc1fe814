// Pictures of a tree with every kind of display object, drawn by the offscreen backend and
// compared with reference pictures in tests/golden/. After a deliberate change in drawing,
// regenerate them with
//   WORDPIC_UPDATE_GOLDEN=1 ./build/release/wordpic_tests --gtest_filter='GoldenImage.*'
// and look at every changed picture before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "display_test_support.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/render/picture_file.h"
#include "platform/render/renderer.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Pictures the scenes use, generated so that the test needs no art files.
void writePictures(const testsupport::TempResources& res) {
  // Four coloured quarters with a white mark in the top-left one, to show turns and mirrors.
  res.writePng("quarters.png", 64, 48, [](int x, int y) -> std::uint32_t {
    if (x >= 6 && x < 18 && y >= 6 && y < 12) return 0xFFFFFFFF;
    if (y < 24) return x < 32 ? 0xFFD03030 : 0xFF30A030;
    return x < 32 ? 0xFF3050D0 : 0xFFE0C020;
  });
  // A soft-edged disc on transparency.
  res.writePng("disc.png", 40, 40, [](int x, int y) -> std::uint32_t {
    const double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
    const double a = std::clamp(18 - d, 0.0, 1.0);
    return (static_cast<std::uint32_t>(a * 255) << 24) | 0xFF8000;
  });
  // A white circle on black: what a mask file looks like.
  res.writePng("circle_mask.png", 64, 64, [](int x, int y) -> std::uint32_t {
    return std::hypot(x + 0.5 - 32, y + 0.5 - 32) < 28 ? 0xFFFFFFFF : 0xFF000000;
  });
  // A sheet of three 16 × 16 frames: red, green, blue.
  res.writePng("sheet.png", 48, 16, [](int x, int) -> std::uint32_t {
    return x < 16 ? 0xFFFF0000 : x < 32 ? 0xFF00FF00 : 0xFF0000FF;
  });
}

std::shared_ptr<Group> shapesAndPictures() {
  auto root = std::make_shared<Group>();
  auto backdrop = root->add<Rect>(320, 240);
  backdrop->anchorX = backdrop->anchorY = 0;
  backdrop->fill = {0.93, 0.91, 0.86, 1};

  auto plain = Image::fromFile("quarters.png");
  plain->x = 50;
  plain->y = 40;
  root->insert(plain);
  auto mirrored = Image::fromFile("quarters.png");
  mirrored->x = 130;
  mirrored->y = 40;
  mirrored->xScale = -1;
  root->insert(mirrored);
  auto turned = Image::fromFile("quarters.png");
  turned->x = 210;
  turned->y = 40;
  turned->rotation = 30;
  root->insert(turned);
  auto skewed = Image::fromFile("quarters.png");  // a stretch under a turn
  auto skewGroup = root->add<Group>();
  skewGroup->x = 280;
  skewGroup->y = 40;
  skewGroup->xScale = 0.5;
  skewed->rotation = 45;
  skewGroup->insert(skewed);

  auto sheet =
      ImageSheet::fromFile("sheet.png", {{{0, 0, 16, 16}}, {{16, 0, 16, 16}}, {{32, 0, 16, 16}}});
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    auto tile = Image::fromSheet(sheet, frame);
    tile->x = 20 + 20.0 * frame;
    tile->y = 100;
    root->insert(tile);
  }

  auto rounded = root->add<RoundedRect>(80, 40, 12);
  rounded->x = 140;
  rounded->y = 105;
  rounded->fill = {0.06, 0.14, 0.33, 0.95};
  rounded->strokeWidth = 4;
  rounded->strokeColor = {0.7, 0.7, 0.7, 1};
  auto tilted = root->add<Rect>(40, 24);
  tilted->x = 230;
  tilted->y = 105;
  tilted->rotation = -20;
  tilted->fill = {0.2, 0.6, 0.2, 1};
  tilted->strokeWidth = 2;
  tilted->strokeColor = {0, 0, 0, 1};
  auto line = root->add<Line>(Point{260, 90}, Point{300, 120});
  line->append({280, 135});
  line->strokeWidth = 3;
  line->color = {0.6, 0.1, 0.5, 1};

  // Opacity and blend modes over a picture.
  auto under = Image::fromFile("quarters.png");
  under->x = 50;
  under->y = 180;
  root->insert(under);
  const struct {
    BlendMode mode;
    double x;
  } blends[] = {{BlendMode::Normal, 35}, {BlendMode::Add, 50}, {BlendMode::Multiply, 65}};
  for (const auto& b : blends) {
    auto disc = Image::fromFile("disc.png");
    disc->x = b.x;
    disc->y = 180;
    disc->alpha = b.mode == BlendMode::Normal ? 0.5 : 1;
    disc->blendMode = b.mode;
    disc->xScale = disc->yScale = 0.6;
    root->insert(disc);
  }

  // A group clipped by a circle mask, its content larger than the circle.
  auto masked = root->add<Group>();
  masked->x = 150;
  masked->y = 180;
  auto big = Image::fromFile("quarters.png");
  big->xScale = big->yScale = 1.5;
  masked->insert(big);
  auto bar = masked->add<Rect>(100, 8);
  bar->fill = {1, 1, 1, 0.8};
  masked->setMask("circle_mask.png");
  masked->maskScaleX = masked->maskScaleY = 0.9;

  // The same mask, moved and turned with its group.
  auto turnedMask = root->add<Group>();
  turnedMask->x = 250;
  turnedMask->y = 185;
  turnedMask->rotation = 20;
  auto inner = Image::fromFile("quarters.png");
  turnedMask->insert(inner);
  turnedMask->setMask("circle_mask.png");
  turnedMask->maskX = 12;
  turnedMask->maskScaleX = 0.8;
  turnedMask->maskScaleY = 0.6;
  return root;
}

std::shared_ptr<Group> texts() {
  auto root = std::make_shared<Group>();
  auto backdrop = root->add<Rect>(320, 240);
  backdrop->anchorX = backdrop->anchorY = 0;
  backdrop->fill = {0.1, 0.12, 0.2, 1};

  auto title = root->add<Text>("Guess the word!", "HelveticaNeue-Bold", 24);
  title->x = 160;
  title->y = 20;
  title->color = {1, 0.85, 0.3, 1};

  const struct {
    TextAlign align;
    double y;
  } aligned[] = {{TextAlign::Left, 60}, {TextAlign::Center, 95}, {TextAlign::Right, 130}};
  for (const auto& a : aligned) {
    auto frame = root->add<Rect>(140, 34);
    frame->x = 80;
    frame->y = a.y;
    frame->fill = {0.2, 0.24, 0.36, 1};
    auto wrapped = root->add<Text>("Tap the letters to spell it", "HelveticaNeue", 13);
    wrapped->width = 140;
    wrapped->align = a.align;
    wrapped->x = 80;
    wrapped->y = a.y;
  }

  auto arabic = root->add<Text>("مرحبا بالعالم", "HelveticaNeue-Bold", 22);
  arabic->x = 240;
  arabic->y = 65;
  auto mixed = root->add<Text>("المستوى 12 من 40", "HelveticaNeue", 16);
  mixed->x = 240;
  mixed->y = 100;
  mixed->color = {0.6, 0.9, 1, 1};
  auto rightAligned =
      root->add<Text>("أحسنت! لقد أكملت المرحلة بنجاح", "AmericanTypewriter-Bold", 14);
  rightAligned->width = 140;
  rightAligned->align = TextAlign::Right;
  rightAligned->x = 240;
  rightAligned->y = 140;

  auto turned = root->add<Text>("turned", "HelveticaNeue", 18);
  turned->x = 60;
  turned->y = 190;
  turned->rotation = -15;
  auto mirrored = root->add<Text>("mirror", "HelveticaNeue", 18);
  mirrored->x = 160;
  mirrored->y = 190;
  mirrored->xScale = -1;
  auto faded = root->add<Text>("faded", "native.systemFontBold", 18);
  faded->x = 250;
  faded->y = 190;
  faded->alpha = 0.4;
  return root;
}

// An Arabic paragraph with a bracketed Latin name, wrapped over three lines and aligned right:
// each line reads on from the one above, the name and its brackets whole.
std::shared_ptr<Group> arabicWrapped() {
  auto root = std::make_shared<Group>();
  auto backdrop = root->add<Rect>(320, 240);
  backdrop->anchorX = backdrop->anchorY = 0;
  backdrop->fill = {0.96, 0.95, 0.9, 1};
  auto frame = root->add<Rect>(220, 1);  // sized to the paragraph below
  frame->x = 160;
  frame->y = 120;
  frame->fill = {0.85, 0.9, 0.97, 1};
  auto paragraph =
      root->add<Text>("حمّل لعبة (wordpic) الآن وشارك أصدقاءك الكلمات الصعبة", "HelveticaNeue", 22);
  paragraph->width = 220;
  paragraph->align = TextAlign::Right;
  paragraph->x = 160;
  paragraph->y = 120;
  paragraph->color = {0.1, 0.1, 0.2, 1};
  frame->height = paragraph->contentSize().height;
  return root;
}

// A sentence whose brackets and question mark the Arabic font lacks: all of them drawn.
std::shared_ptr<Group> arabicPunctuation() {
  auto root = std::make_shared<Group>();
  auto backdrop = root->add<Rect>(320, 240);
  backdrop->anchorX = backdrop->anchorY = 0;
  backdrop->fill = {0.1, 0.12, 0.2, 1};
  const struct {
    const char* font;
    double y;
  } lines[] = {{"HelveticaNeue-Bold", 70}, {"HelveticaNeue", 120}};
  for (const auto& line : lines) {
    auto text = root->add<Text>("كلمة (COW) صحيحة؟", line.font, 30);
    text->x = 160;
    text->y = line.y;
  }
  auto more = root->add<Text>("نسبة_النجاح: 50% [رائع]!", "HelveticaNeue", 24);
  more->x = 160;
  more->y = 175;
  more->color = {1, 0.85, 0.3, 1};
  return root;
}

struct Scene {
  const char* name;
  std::function<std::shared_ptr<Group>()> build;
  int outputWidth, outputHeight;  // the 320 × 240 content is stretched to this
};

SurfacePtr render(const Scene& scene) {
  auto renderer = Renderer::offscreen(scene.outputWidth, scene.outputHeight);
  EXPECT_TRUE(renderer);
  if (!renderer) return nullptr;
  renderer->setContentSize({320, 240});
  auto root = scene.build();
  renderer->drawFrame(*root);
  return renderer->capture();
}

// The share of pixels that differ by more than `tolerance` in some channel.
double differingShare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  std::int64_t differing = 0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const auto pa = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch)[x];
      const auto pb = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch)[x];
      for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((pa >> shift) & 0xFF) -
                     static_cast<int>((pb >> shift) & 0xFF)) > tolerance) {
          ++differing;
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / (a->w * a->h);
}

class GoldenImage : public testing::TestWithParam<Scene> {
 protected:
  void SetUp() override { testsupport::useTestFonts(); }
};

TEST_P(GoldenImage, MatchesTheReferencePicture) {
  testsupport::TempResources res;
  writePictures(res);
  const Scene& scene = GetParam();
  SurfacePtr frame = render(scene);
  ASSERT_TRUE(frame);
  const auto png = encodePicture(frame.get(), PictureFormat::Png);
  ASSERT_TRUE(png);
  const fs::path golden =
      fs::path(WORDPIC_SOURCE_DIR) / "tests" / "golden" / (std::string(scene.name) + ".png");
  const fs::path actual =
      fs::temp_directory_path() / ("wordpic-golden-" + std::string(scene.name) + ".png");
  Files::writePath(actual, *png);
  if (const char* update = std::getenv("WORDPIC_UPDATE_GOLDEN");
      update && std::string(update) == "1") {
    ASSERT_TRUE(Files::writePath(golden, *png));
    GTEST_SKIP() << "wrote " << golden;
  }
  const auto reference = Files::readPath(golden);
  ASSERT_TRUE(reference) << "no reference picture " << golden << "; see the top of this file";
  const auto expected = Bitmap::decode(*reference);
  ASSERT_TRUE(expected);
  ASSERT_EQ(expected->width(), frame->w);
  ASSERT_EQ(expected->height(), frame->h);
  // Small differences in rounding and font hinting are allowed; anything drawn in the wrong
  // place, colour or order is not.
  EXPECT_LT(differingShare(frame.get(), expected->surface(), 24), 0.003)
      << "frame differs from " << golden << "; it was written to " << actual;
}

// The window backend draws with the same code: under the dummy video driver its renderer is the
// window-surface one, and its frame must match the offscreen frame.
TEST(WindowBackend, DrawsTheSamePictureAsTheOffscreenBackend) {
  testsupport::useTestFonts();
  testsupport::TempResources res;
  writePictures(res);
  // The dummy driver whatever the environment offers (CTest sets it; a bare run may not).
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("wordpic test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(window) << SDL_GetError();
  {
    auto renderer = Renderer::forWindow(window, false);
    ASSERT_TRUE(renderer);
    renderer->setContentSize({320, 240});
    EXPECT_EQ(renderer->windowToContent({160, 120}), (Point{160, 120}));
    for (const auto& build : {shapesAndPictures, texts}) {
      auto root = build();
      renderer->drawFrame(*root);
      SurfacePtr windowFrame = renderer->capture();
      renderer->present();
      SurfacePtr offscreenFrame = render({"", build, 320, 240});
      ASSERT_TRUE(windowFrame && offscreenFrame);
      EXPECT_LT(differingShare(windowFrame.get(), offscreenFrame.get(), 8), 0.001);
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenImage,
                         testing::Values(Scene{"shapes_pictures", shapesAndPictures, 320, 240},
                                         Scene{"texts", texts, 320, 240},
                                         Scene{"text_arabic_wrapped", arabicWrapped, 320, 240},
                                         Scene{"text_arabic_punctuation", arabicPunctuation, 320,
                                               240},
                                         // Each axis stretched by its own factor.
                                         Scene{"shapes_stretched", shapesAndPictures, 480, 200}),
                         [](const auto& scene) { return std::string(scene.param.name); });

}  // namespace
