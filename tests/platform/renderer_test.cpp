#include <gtest/gtest.h>

#include <cmath>

#include "display_test_support.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/loop.h"
#include "platform/render/draw_list.h"
#include "platform/render/mask_coverage.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace {

using namespace platform;
using testsupport::TempResources;

std::uint32_t pixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                y * s->pitch)[x] &
         0xFFFFFF;
}

TEST(Renderer, StretchesTheContentAreaByOneFactorPerAxis) {
  auto renderer = Renderer::offscreen(200, 50);
  ASSERT_TRUE(renderer);
  renderer->setContentSize({100, 100});
  EXPECT_DOUBLE_EQ(renderer->scaleX(), 2);
  EXPECT_DOUBLE_EQ(renderer->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(renderer->pixelsPerUnit(), 2);
  EXPECT_EQ(renderer->outputToContent({100, 25}), (Point{50, 50}));

  Group root;
  auto square = root.add<Rect>(50, 50);  // the content's top-left quarter
  square->anchorX = square->anchorY = 0;
  square->fill = {1, 0, 0, 1};
  renderer->drawFrame(root, {0, 0, 1, 1});
  SurfacePtr frame = renderer->capture();
  ASSERT_TRUE(frame);
  EXPECT_EQ(pixelAt(frame.get(), 98, 23), 0xFF0000u);
  EXPECT_EQ(pixelAt(frame.get(), 102, 23), 0x0000FFu);
  EXPECT_EQ(pixelAt(frame.get(), 98, 27), 0x0000FFu);
}

// A turned picture's edges fade into the texture's transparent border, which carries the edge's
// colour: a white square turned on black covers its own area, and fades alike on every side (a
// border side left black, or an opaque border, would show as a dark or a grown edge).
TEST(Renderer, ATurnedPictureFadesOutEvenlyAtItsEdges) {
  constexpr int kSide = 40, kPicture = 8;
  auto renderer = Renderer::offscreen(kSide, kSide);
  ASSERT_TRUE(renderer);
  auto white = Bitmap::blank(kPicture, kPicture);
  SDL_FillRect(white->surface(), nullptr, 0xFFFFFFFFu);
  white->updateOpacity();
  Group root;
  auto turned = root.add<Image>(white);
  turned->x = turned->y = kSide / 2.0;
  turned->rotation = 30;
  renderer->drawFrame(root, {0, 0, 0, 1});
  SurfacePtr frame = renderer->capture();
  ASSERT_TRUE(frame);
  double covered = 0, asymmetry = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double here = (pixelAt(frame.get(), x, y) & 0xFF) / 255.0;
      // Turned about its centre, the square looks the same turned half a turn more.
      const double opposite = (pixelAt(frame.get(), kSide - 1 - x, kSide - 1 - y) & 0xFF) / 255.0;
      covered += here;
      asymmetry += std::abs(here - opposite);
    }
  }
  EXPECT_NEAR(covered, kPicture * kPicture, 4);
  EXPECT_LT(asymmetry, 2);
}

TEST(Renderer, AnUnchangedFrameUploadsNothingAndDeadBitmapsFreeTheirTextures) {
  testsupport::useTestFonts();
  TempResources res;
  res.writePng("pic.png", 8, 8, [](int, int) { return 0xFF00FF00; });
  auto renderer = Renderer::offscreen(64, 64);
  Group root;
  root.insert(Image::fromFile("pic.png"));
  auto label = root.add<Text>("12", "HelveticaNeue", 12);
  const std::int64_t memoryBefore = device().textureMemory();
  renderer->drawFrame(root);
  EXPECT_EQ(renderer->uploads(), 2u);
  EXPECT_GT(device().textureMemory(), memoryBefore);
  renderer->drawFrame(root);
  renderer->drawFrame(root);
  EXPECT_EQ(renderer->uploads(), 2u);
  EXPECT_EQ(label->renderCount(), 1u);

  label->text = "13";
  renderer->drawFrame(root);
  EXPECT_EQ(renderer->uploads(), 3u);
  EXPECT_EQ(renderer->textureCount(), 2u);  // the old text's texture went with its bitmap
  root.removeAll();
  label.reset();
  bitmaps().clear();
  renderer->drawFrame(root);
  EXPECT_EQ(renderer->textureCount(), 0u);
  EXPECT_EQ(device().textureMemory(), memoryBefore);
}

// A picture that stays cached but is no longer drawn gives its texture back after a while, and
// is uploaded again when it shows again.
TEST(Renderer, ATextureNotDrawnForAWhileIsReleasedThoughItsBitmapLives) {
  loop().reset(std::make_unique<ManualClock>());
  TempResources res;
  res.writePng("pic.png", 8, 8, [](int, int) { return 0xFF00FF00; });
  auto renderer = Renderer::offscreen(64, 64);
  Group root;
  auto image = Image::fromFile("pic.png");
  root.insert(image);
  const std::int64_t memoryBefore = device().textureMemory();
  renderer->drawFrame(root);
  ASSERT_EQ(renderer->textureCount(), 1u);
  EXPECT_EQ(renderer->nextTextureReleaseMs(), std::nullopt) << "on screen";
  image->visible = false;  // still alive, still in the picture cache
  renderer->drawFrame(root);
  // A window at rest wakes for the frame that releases it.
  EXPECT_EQ(renderer->nextTextureReleaseMs(), Renderer::kIdleTextureMs + 1);
  loop().manualClock()->advance(Renderer::kIdleTextureMs);
  renderer->drawFrame(root);
  EXPECT_EQ(renderer->textureCount(), 1u);  // not yet
  loop().manualClock()->advance(1);
  renderer->drawFrame(root);
  EXPECT_EQ(renderer->textureCount(), 0u);
  EXPECT_EQ(renderer->nextTextureReleaseMs(), std::nullopt);
  EXPECT_EQ(device().textureMemory(), memoryBefore);
  image->visible = true;
  renderer->drawFrame(root);
  EXPECT_EQ(renderer->textureCount(), 1u);
  EXPECT_EQ(renderer->uploads(), 2u);
}

// A picture read from a file is held once: after the upload only the texture keeps its pixels,
// and whatever asks for them later (a mask, a texture made anew after an idle spell) gets the
// same pixels decoded again. Bitmaps made in memory (text, blanks) have nothing to decode from
// and keep theirs.
TEST(Renderer, AnUploadedPictureLetsItsPixelsGoAndDecodesThemAgainTheSame) {
  loop().reset(std::make_unique<ManualClock>());
  TempResources res;
  auto colour = [](int x, int y) {
    return (static_cast<std::uint32_t>(40 + 20 * x) << 24) |
           (static_cast<std::uint32_t>(x * 30) << 16) | (static_cast<std::uint32_t>(y * 30) << 8) |
           0x80u;
  };
  res.writePng("pic.png", 8, 8, colour);
  auto renderer = Renderer::offscreen(64, 64);
  Group root;
  auto image = Image::fromFile("pic.png");
  auto drawn = Bitmap::blank(4, 4);
  root.insert(image);
  root.insert(std::make_shared<Image>(drawn));
  const std::shared_ptr<const Bitmap> picture = bitmaps().get("pic.png");
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->pixelsInMemory());

  renderer->drawFrame(root);
  SurfacePtr first = renderer->capture();
  EXPECT_FALSE(picture->pixelsInMemory());
  EXPECT_TRUE(drawn->pixelsInMemory());
  EXPECT_EQ(picture->width(), 8);
  EXPECT_EQ(picture->bytes(), 8 * 8 * 4);

  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(picture->pixel(x, y), colour(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(picture->pixelsInMemory());  // asked for, so decoded again

  // Not drawn for a while: the texture goes; drawn again, it comes back from the file's bytes.
  image->visible = false;
  loop().manualClock()->advance(Renderer::kIdleTextureMs + 1);
  renderer->drawFrame(root);
  image->visible = true;
  picture->releasePixels();
  renderer->drawFrame(root);
  SurfacePtr again = renderer->capture();
  ASSERT_TRUE(first && again);
  EXPECT_EQ(renderer->uploads(), 3u);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(pixelAt(again.get(), x, y), pixelAt(first.get(), x, y));
  }
}

TEST(Renderer, MasksClipToTheMaskAndBlendModesLeaveTransparentPartsAlone) {
  TempResources res;
  // The mask's left half is opaque white, its right half transparent.
  res.writePng("half.png", 20, 20, [](int x, int) { return x < 10 ? 0xFFFFFFFF : 0x00FFFFFF; });
  res.writePng("dot.png", 20, 20, [](int x, int y) {
    return x > 5 && x < 15 && y > 5 && y < 15 ? 0xFF0000FF : 0x00FF0000;
  });
  auto renderer = Renderer::offscreen(100, 40);
  Group root;
  auto masked = root.add<Group>();
  masked->x = 20;
  masked->y = 20;
  auto fill = masked->add<Rect>(40, 40);
  fill->fill = {1, 0, 0, 1};
  masked->setMask("half.png");
  for (BlendMode mode : {BlendMode::Add, BlendMode::Multiply}) {
    auto dot = Image::fromFile("dot.png");
    dot->x = mode == BlendMode::Add ? 60 : 85;
    dot->y = 20;
    dot->blendMode = mode;
    root.insert(dot);
  }
  renderer->drawFrame(root, {0.5, 0.5, 0.5, 1});
  SurfacePtr frame = renderer->capture();
  EXPECT_EQ(pixelAt(frame.get(), 15, 20), 0xFF0000u);  // under the mask's opaque half
  EXPECT_EQ(pixelAt(frame.get(), 25, 20), 0x808080u);  // under its transparent half
  EXPECT_EQ(pixelAt(frame.get(), 5, 20), 0x808080u);   // outside the mask picture
  EXPECT_EQ(pixelAt(frame.get(), 60, 20), 0x8080FFu);  // added
  EXPECT_EQ(pixelAt(frame.get(), 52, 12), 0x808080u);  // transparent part of the added picture
  EXPECT_EQ(pixelAt(frame.get(), 85, 20), 0x000080u);  // multiplied
  EXPECT_EQ(pixelAt(frame.get(), 77, 12), 0x808080u);
}

// A masked group that did not change is drawn from the result kept from the frame before; any
// change inside it, or a move, must still show.
TEST(Renderer, MaskedGroupsRedrawWhenTheirContentChangesOrMoves) {
  TempResources res;
  res.writePng("square.png", 20, 20, [](int, int) { return 0xFFFFFFFF; });
  auto renderer = Renderer::offscreen(100, 40);
  Group root;
  auto masked = root.add<Group>();
  masked->x = 20;
  masked->y = 20;
  auto fill = masked->add<Rect>(40, 40);
  fill->fill = {1, 0, 0, 1};
  masked->setMask("square.png");
  auto frameAt = [&](int x, int y) {
    renderer->drawFrame(root);
    return pixelAt(renderer->capture().get(), x, y);
  };
  EXPECT_EQ(frameAt(20, 20), 0xFF0000u);
  EXPECT_EQ(frameAt(20, 20), 0xFF0000u);
  fill->fill = {0, 1, 0, 1};
  EXPECT_EQ(frameAt(20, 20), 0x00FF00u);
  // The mask shows x 10 to 30; the rect moves so that it starts at 25.
  fill->x = 25;
  EXPECT_EQ(frameAt(15, 20), 0x000000u);
  EXPECT_EQ(frameAt(27, 20), 0x00FF00u);
  masked->x = 70;  // the whole group moves, mask and all
  EXPECT_EQ(frameAt(27, 20), 0x000000u);
  EXPECT_EQ(frameAt(65, 20), 0x000000u);
  EXPECT_EQ(frameAt(77, 20), 0x00FF00u);
  masked->visible = false;
  EXPECT_EQ(frameAt(77, 20), 0x000000u);
}

// A mask over nothing visible (an empty bar waiting for its items) takes no layer: on a GPU a
// layer is a render-target switch, which waits for everything drawn before it.
TEST(Renderer, AMaskedGroupWithNothingToShowTakesNoLayer) {
  TempResources res;
  res.writePng("square.png", 20, 20, [](int, int) { return 0xFFFFFFFF; });
  Group root;
  auto masked = root.add<Group>();
  masked->setMask("square.png");
  DrawList list{Affine{}, {0, 0, 100, 40}, 1};
  auto layersListed = [&] {
    list.restart(Affine{}, {0, 0, 100, 40}, 1);
    root.draw(list, root.localTransform(), 1);
    return list.maskKeys().size();
  };
  EXPECT_EQ(layersListed(), 0u);  // no children
  auto fill = masked->add<Rect>(10, 10);
  fill->visible = false;
  EXPECT_EQ(layersListed(), 0u);
  fill->visible = true;
  fill->alpha = 0;
  EXPECT_EQ(layersListed(), 0u);
  fill->alpha = 1;
  EXPECT_EQ(layersListed(), 1u);
}

// The game's masks are 16-bit grey pictures, white where the content shows, with a black border.
TEST(Renderer, ShippedMasksDecodeAndCoverTheirCentreButNotTheirCorners) {
  const std::vector<std::filesystem::path> previous = files().resourceFolders();
  files().setResourceFolders({std::filesystem::path(WORDPIC_SOURCE_DIR) / "res"});
  for (const char* name : {"guessimage_mask.png", "ads_mask.png"}) {
    auto mask = bitmaps().get(name);
    ASSERT_TRUE(mask) << name;
    const MaskCoverage& coverage = maskCoverage(*mask);
    EXPECT_NEAR(coverage.at(mask->width() / 2.0, mask->height() / 2.0), 1, 0.01) << name;
    EXPECT_NEAR(coverage.at(0.5, 0.5), 0, 0.01) << name;
    EXPECT_NEAR(coverage.at(-5, 10), 0, 1e-9) << name;  // outside the picture
  }
  files().setResourceFolders(previous);
}

TEST(Screen, SavesTheStageAsPngOrJpegByTheFileName) {
  TempResources res;
  Files& f = files();
  const auto previousTemp = f.folder(Folder::Temporary);
  f.setFolder(Folder::Temporary, res.root() / "tmp");
  Screen& s = screen();
  s.attach(nullptr);
  EXPECT_FALSE(s.save("screen.jpg", Folder::Temporary));

  auto renderer = Renderer::offscreen(32, 24);
  s.attach(renderer.get());
  auto marker = stage().add<Rect>(1000, 1000);
  marker->fill = {0, 1, 0, 1};
  for (const char* name : {"screen.jpg", "shot.PNG"}) {
    ASSERT_TRUE(s.save(name, Folder::Temporary)) << name;
    const auto bytes = f.read(name, Folder::Temporary);
    ASSERT_TRUE(bytes);
    const auto picture = Bitmap::decode(*bytes);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->width(), 32);
    EXPECT_NEAR(static_cast<int>((picture->pixel(16, 12) >> 8) & 0xFF), 255, 8) << name;
  }
  EXPECT_FALSE(s.save("screen.gif", Folder::Temporary));
  marker->removeSelf();
  s.attach(nullptr);
  f.setFolder(Folder::Temporary, previousTemp);
}

}  // namespace
