/*
 * Checks picture decoding and caching, sheets, shapes, lines, group masks and anchors, and blend
 * mode names, all without a window. Tests that need pictures write them into a TempResources
 * folder, which becomes the resource folder for as long as the object lives, so it has to exist
 * before anything is loaded by name. Drawing goes to a RecordingCanvas that keeps the calls with
 * their points already in content coordinates, and the expectations are worked out from those
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display_test_support.h"
#include "platform/diagnostics.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/files.h"

namespace {

using namespace platform;
using testsupport::RecordingCanvas;
using testsupport::TempResources;

// Builds only the start of a PNG: the signature, then the IHDR length, name, width and height,
// then zero bytes. The size checks can so be tested without making a picture of that size.
std::string pngHeader(int w, int h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal starts with zero bytes; without it the string would
  // end before the first one.
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (int v : {w, h}) {
    // PNG stores numbers with the high byte first: 5000 is 0x1388 and becomes 00 00 13 88.
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  }
  b += std::string(20, '\0');
  return b;
}

TEST(Bitmap, DecodesPngAndRefusesWhatIsNotAPictureOrTooLarge) {
  TempResources res;
  res.writePng("opaque.png", 3, 2, [](int x, int) { return x == 0 ? 0xFFFF0000 : 0xFF00FF00; });
  // The top row has alpha 0x80, which is enough to make the whole picture count as not opaque.
  res.writePng("clear.png", 2, 2, [](int, int y) { return y == 0 ? 0x80000000 : 0xFF000000; });
  const auto opaque = Bitmap::decode(*Files::readPath(res.root() / "opaque.png"));
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->width(), 3);
  EXPECT_EQ(opaque->height(), 2);
  EXPECT_TRUE(opaque->opaque());
  EXPECT_EQ(opaque->pixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(opaque->pixel(2, 0), 0xFF00FF00u);
  EXPECT_EQ(opaque->pixel(3, 0), 0u);  // outside
  const auto clear = Bitmap::decode(*Files::readPath(res.root() / "clear.png"));
  ASSERT_TRUE(clear);
  EXPECT_FALSE(clear->opaque());

  // Half of this file still has the PNG signature, so it must be called damaged and not an unknown
  // format. Of the two oversized headers, 100000 x 10 is a million pixels with one very long side,
  // and 5000 x 5000 is 25 million with much shorter sides.
  const std::string whole = *Files::readPath(res.root() / "opaque.png");
  struct Case {
    std::string bytes;
    const char* why;
  } cases[] = {
      {"", "not a PNG or JPEG picture"},
      {"GIF89a.......................", "not a PNG or JPEG picture"},
      {whole.substr(0, whole.size() / 2), "damaged picture"},
      {pngHeader(100000, 10), "picture too large"},
      {pngHeader(5000, 5000), "picture too large"},
      {pngHeader(0, 10), "picture without pixels"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(Bitmap::decode(c.bytes, &why));
    EXPECT_EQ(why, c.why);
  }
}

// A progressive JPEG (tools/fixtures/progressive_jpeg.cpp) with its smallest scan repeated: the
// decoder goes over the whole picture once per scan and only warns about repeated ones.
std::string progressiveJpeg(int extraScans) {
  const std::string jpeg =
      *Files::readPath(std::string(WORDPIC_SOURCE_DIR) + "/tests/data/pictures/progressive.jpg");
  // A scan runs from its SOS marker to the next marker that is no stuffed byte or restart.
  std::string smallest;
  // The loop header has no step: the body moves on by searching for the next SOS from the end of
  // the scan just measured.
  for (std::size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos;) {
    std::size_t end = at + 2;
    // Inside scan data, FF 00 is a stuffed data byte and FF D0 to FF D7 are restart markers. The
    // mask 0xF8 drops the low three bits, so D3, for example, becomes D0 and the scan goes on.
    while (end + 1 < jpeg.size() &&
           !(jpeg[end] == '\xFF' && jpeg[end + 1] != 0 && (jpeg[end + 1] & 0xF8) != 0xD0)) {
      ++end;
    }
    if (smallest.empty() || end - at < smallest.size()) smallest = jpeg.substr(at, end - at);
    at = jpeg.find("\xFF\xDA", end);
  }
  // The last two bytes are the end marker. They come off so that the repeated scans stand before
  // it, and are put back on return.
  std::string out = jpeg.substr(0, jpeg.size() - 2);
  for (int i = 0; i < extraScans; ++i) out += smallest;
  return out + "\xFF\xD9";
}

// The unchanged file has ten scans, so 50 more make 60, below the cap of 64, and 100 more make
// 110, above it. A file that lacks nothing but its end marker is refused as well.
TEST(Bitmap, JpegDecodingWorkIsBoundedByItsScansAndACutFileIsDamaged) {
  const std::string plain = progressiveJpeg(0);
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;  // empty: decodes
  } cases[] = {
      {"ten scans", plain, ""},
      {"sixty scans", progressiveJpeg(50), ""},
      {"a hundred and ten scans", progressiveJpeg(100), "JPEG of more than 64 scans (the cap)"},
      {"cut in half", plain.substr(0, plain.size() / 2), "damaged picture (cut short)"},
      {"no end marker", plain.substr(0, plain.size() - 2), "damaged picture (cut short)"},
  };
  for (const auto& c : cases) {
    std::string why;
    const auto bitmap = Bitmap::decode(c.bytes, &why);
    EXPECT_EQ(bitmap != nullptr, std::string_view(c.why).empty()) << c.name;
    // For the cases that decode, this also demands that no message was written.
    EXPECT_EQ(why, c.why) << c.name;
    if (bitmap) {
      EXPECT_EQ(bitmap->width(), 48) << c.name;
    }
  }
}

// Fourteen keys showing one broken picture are one problem: decoded and reported once.
TEST(BitmapCache, ABrokenPictureIsReportedOnce) {
  TempResources res;
  res.writePng("key.png", 10, 10, [](int, int) { return 0xFFFFFFFF; });
  const std::string whole = *Files::readPath(res.root() / "key.png");
  // Overwrites the good picture with its first half, so the file exists but cannot be decoded.
  ASSERT_TRUE(Files::writePath(res.root() / "key.png", whole.substr(0, whole.size() / 2)));
  std::vector<std::string> warnings;
  setDiagnosticSink([&](std::string_view line) { warnings.emplace_back(line); });
  BitmapCache cache;
  for (int key = 0; key < 14; ++key) EXPECT_FALSE(cache.get("key.png"));
  EXPECT_FALSE(cache.get("missing.png"));
  EXPECT_FALSE(cache.get("missing.png"));
  // The sink refers to the local vector, so it has to be removed before the test ends.
  setDiagnosticSink(nullptr);
  // Sixteen failed requests give two lines, one for each name.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("key.png: damaged picture"), std::string::npos) << warnings[0];
  // Once the pictures are forgotten (another game, a fixed file), they are tried again.
  ASSERT_TRUE(Files::writePath(res.root() / "key.png", whole));
  cache.clear();
  EXPECT_TRUE(cache.get("key.png"));
}

TEST(BitmapCache, LoadsEachPictureOnceAndDropsUnusedOnesOverBudget) {
  TempResources res;
  res.writePng("a.png", 10, 10, [](int, int) { return 0xFFFFFFFF; });
  res.writePng("b.png", 10, 10, [](int, int) { return 0xFF000000; });
  BitmapCache cache;
  auto a = cache.get("a.png");
  ASSERT_TRUE(a);
  // The same pointer comes back, so the picture is shared and not decoded again.
  EXPECT_EQ(cache.get("a.png"), a);
  EXPECT_FALSE(cache.get("missing.png"));
  EXPECT_FALSE(cache.get("../escape.png"));
  // Both pictures are 10 x 10, so the bytes of one are a budget for either but not for both.
  cache.setBudget(a->bytes());  // room for one
  auto b = cache.get("b.png");
  ASSERT_TRUE(b);
  EXPECT_EQ(cache.size(), 2u);  // a is still used, so it stays
  // Drops the test's own hold on a. With nothing else using it, the cache may let it go once the
  // budget is applied again.
  a.reset();
  cache.get("b.png");
  cache.setBudget(b->bytes());
  EXPECT_EQ(cache.size(), 1u);

  // Another resource folder with a picture of the same name: that one is loaded.
  TempResources other;
  // Making the second TempResources has already switched the resource folder, while the cache
  // still holds the 10 x 10 b.png. The width of 4 below shows which of the two was returned.
  other.writePng("b.png", 4, 4, [](int, int) { return 0xFF000000; });
  const auto fresh = cache.get("b.png");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->width(), 4);
}

TEST(Image, FromFileIsFullResolutionAndStretchesToItsSize) {
  TempResources res;
  res.writePng("img/pic.png", 40, 20, [](int, int) { return 0xFF336699; });
  auto image = Image::fromFile("img/pic.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->typeName(), "image");
  EXPECT_EQ(image->contentSize(), (Size{40, 20}));
  EXPECT_FALSE(Image::fromFile("img/none.png"));

  // Downloaded pictures are read from their folder each time, so a new download shows.
  const auto previousCaches = files().folder(Folder::Caches);
  // This setting is global and outlives the test's objects, so the previous folder is put back
  // below.
  files().setFolder(Folder::Caches, res.root() / "caches");
  res.writePng("caches/promo.png", 8, 6, [](int, int) { return 0xFF112233; });
  auto promo = Image::fromFile("promo.png", Folder::Caches);
  ASSERT_TRUE(promo);
  EXPECT_EQ(promo->contentSize(), (Size{8, 6}));
  // The same name with another size: a remembered picture would still report 8 x 6.
  res.writePng("caches/promo.png", 5, 5, [](int, int) { return 0xFF112233; });
  EXPECT_EQ(Image::fromFile("promo.png", Folder::Caches)->contentSize(), (Size{5, 5}));
  std::filesystem::create_directories(res.root() / "caches");
  Files::writePath(res.root() / "caches/broken.png", "\x89PNG not really");
  EXPECT_FALSE(Image::fromFile("broken.png", Folder::Caches));
  EXPECT_FALSE(Image::fromFile("../quarters.png", Folder::Caches));
  files().setFolder(Folder::Caches, previousCaches);

  image->x = 100;
  image->y = 50;
  image->width = 80;   // stretched
  image->xScale = -1;  // mirrored about its anchor
  RecordingCanvas canvas;
  // The anchor is the centre, so the stretched picture reaches 40 to each side of x = 100.
  // Mirroring sends its left edge to 100 + 40 = 140 and its right edge to 60; the height stays 20,
  // from 40 to 60.
  image->draw(canvas, image->localTransform(), 0.5);
  ASSERT_EQ(canvas.bitmaps.size(), 1u);
  const auto& call = canvas.bitmaps[0];
  EXPECT_EQ(call.source, (PixelRect{0, 0, 40, 20}));
  EXPECT_NEAR(call.topLeft.x, 140, 1e-9);  // the left edge of the picture is drawn on the right
  EXPECT_NEAR(call.topRight.x, 60, 1e-9);
  EXPECT_NEAR(call.topLeft.y, 40, 1e-9);
  EXPECT_NEAR(call.bottomLeft.y, 60, 1e-9);
  EXPECT_DOUBLE_EQ(call.alpha, 0.5);
}

TEST(ImageSheet, FramesCutTheSheetAndTrimmedFramesKeepTheirLayoutBox) {
  TempResources res;
  res.writePng("sheet.png", 64, 32, [](int x, int) { return x < 32 ? 0xFFFF0000 : 0xFF0000FF; });
  std::vector<SheetFrame> frames = {
      {{0, 0, 32, 32}, "red"},
      {{32, 8, 16, 16}, "blue", 32, 32, 8, 4},  // trimmed out of a 32 x 32 frame
  };
  std::string error;
  auto sheet = ImageSheet::fromFile("sheet.png", frames, &error);
  ASSERT_TRUE(sheet) << error;
  // Frames are numbered from 1, which is why 0 and 3 are both refused for this sheet of two.
  EXPECT_EQ(sheet->findFrame("blue"), 2u);
  EXPECT_FALSE(sheet->findFrame("green"));
  EXPECT_FALSE(Image::fromSheet(sheet, 0));
  EXPECT_FALSE(Image::fromSheet(sheet, 3));

  auto image = Image::fromSheet(sheet, 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->contentSize(), (Size{32, 32}));
  RecordingCanvas canvas;
  image->draw(canvas, Affine{}, 1);
  ASSERT_EQ(canvas.bitmaps.size(), 1u);
  EXPECT_EQ(canvas.bitmaps[0].source, (PixelRect{32, 8, 16, 16}));
  // The layout box is the untrimmed 32 x 32, centred, so it starts at -16; the trimmed piece sits
  // 8 right and 4 down in it.
  EXPECT_NEAR(canvas.bitmaps[0].topLeft.x, -16 + 8, 1e-9);
  EXPECT_NEAR(canvas.bitmaps[0].topLeft.y, -16 + 4, 1e-9);
  EXPECT_NEAR(canvas.bitmaps[0].topRight.x, -16 + 8 + 16, 1e-9);

  EXPECT_TRUE(image->setFrame(1));
  EXPECT_FALSE(image->setFrame(9));
  // The refused frame 9 left the earlier choice in place.
  EXPECT_EQ(image->frame(), 1u);

  // 60 + 8 = 68 goes past the sheet's width of 64.
  frames.push_back({{60, 0, 8, 8}});
  EXPECT_FALSE(ImageSheet::fromFile("sheet.png", frames, &error));
  EXPECT_EQ(error, "frame 3 lies outside the sheet picture");
  // Far outside: x + width must not overflow into a small number that seems to fit.
  frames.back() = {{2147483647, 0, 8, 8}};
  EXPECT_FALSE(ImageSheet::fromFile("sheet.png", frames, &error));
  frames.back() = {{0, 2147483600, 8, 100}};
  EXPECT_FALSE(ImageSheet::fromFile("sheet.png", frames, &error));
  EXPECT_FALSE(ImageSheet::fromFile("sheet.png", {}, &error));
  EXPECT_FALSE(ImageSheet::fromFile("nothing.png", {{{0, 0, 1, 1}}}, &error));
}

// The outline straddles the edge: 4 wide on 100 x 60 gives 104 x 64 outside and 96 x 56 inside.
// Rounding by r takes (4 - pi) r x r off the four corners together, and a radius of 500 is cut to
// 30, hence the 900.
TEST(Shapes, FillsAndOutlinesCoverTheirArea) {
  struct Case {
    double radius, stroke;
    double fillArea, strokeArea;
  } cases[] = {
      {0, 0, 100 * 60, 0},
      {0, 4, 100 * 60, 104 * 64 - 96 * 56},
      {10, 0, 100 * 60 - (4 - M_PI) * 100, 0},
      {500, 0, 100 * 60 - (4 - M_PI) * 900, 0},  // limited to half the shorter side
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    canvas.scale = 4;  // fine corners
    std::shared_ptr<Rect> rect = c.radius > 0 ? std::make_shared<RoundedRect>(100, 60, c.radius)
                                              : std::make_shared<Rect>(100, 60);
    rect->fill = {1, 0, 0, 0.5};
    rect->strokeWidth = c.stroke;
    rect->strokeColor = {0, 0, 1, 1};
    rect->draw(canvas, Affine::translate(200, 100), 0.5);
    ASSERT_EQ(canvas.fills.size(), c.stroke > 0 ? 2u : 1u);
    // One percent is allowed because round corners are approximated by triangles.
    EXPECT_NEAR(testsupport::coveredArea(canvas.fills[0]), c.fillArea, c.fillArea * 0.01);
    // The colour's alpha of 0.5 is multiplied by the 0.5 passed to draw.
    EXPECT_DOUBLE_EQ(canvas.fills[0].color.a, 0.25);
    for (const auto& p : canvas.fills[0].points) {
      EXPECT_GE(p.x, 150 - 0.5);  // soft edges reach half a pixel out
      EXPECT_LE(p.x, 250 + 0.5);
    }
    if (c.stroke > 0) {
      EXPECT_NEAR(testsupport::coveredArea(canvas.fills[1]), c.strokeArea, c.strokeArea * 0.01);
    }
  }
}

TEST(Shapes, LineStartsAtItsPositionAndGrowsByAppending) {
  Line line({10, 20}, {30, 20});
  // Appended points use the same coordinates as the constructor's, not offsets from the line's
  // position: the size becomes 20 x 40.
  line.append({30, 60});
  line.strokeWidth = 2;
  EXPECT_EQ(line.typeName(), "line");
  EXPECT_DOUBLE_EQ(line.x, 10);
  EXPECT_EQ(line.contentSize(), (Size{20, 40}));
  const Bounds b = line.contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 10);
  EXPECT_DOUBLE_EQ(b.yMax, 60);
  RecordingCanvas canvas;
  line.draw(canvas, line.localTransform(), 1);
  ASSERT_EQ(canvas.fills.size(), 1u);
  // Two segments of 20 and 40 units, 2 wide, with square ends.
  EXPECT_NEAR(testsupport::coveredArea(canvas.fills[0]), 22 * 2 + 42 * 2, 1e-6);
}

TEST(GroupMask, CentresTheMaskPictureOnMaskXYInTheGroup) {
  TempResources res;
  res.writePng("mask.png", 20, 10, [](int, int) { return 0xFFFFFFFF; });
  Group group;
  EXPECT_FALSE(group.setMask("missing.png"));
  ASSERT_TRUE(group.setMask("mask.png"));
  group.maskX = 50;
  group.maskY = 30;
  group.maskScaleX = 2;
  group.add<Rect>(10, 10);
  RecordingCanvas canvas;
  group.draw(canvas, Affine::translate(100, 0), 1);
  ASSERT_EQ(canvas.masks.size(), 1u);
  const Affine& m = canvas.masks[0].imageToContent;
  // The middle of the 20 x 10 picture lands on the group's offset of 100 plus maskX 50. Doubled in
  // width it is 40 wide, so its left edge is 20 to the left of that.
  const Point centre = m.apply({10, 5});
  EXPECT_NEAR(centre.x, 150, 1e-9);
  EXPECT_NEAR(centre.y, 30, 1e-9);
  EXPECT_NEAR(m.apply({0, 0}).x, 150 - 20, 1e-9);
  EXPECT_EQ(canvas.fills.size(), 1u);  // the children are drawn inside the mask
}

TEST(GroupAnchor, ChildrenAreFoundWhereTheyAreDrawn) {
  auto group = std::make_shared<Group>();
  group->anchorChildren = true;
  group->anchorX = group->anchorY = 0;  // the children's box starts at the group's origin
  group->x = 100;
  auto rect = group->add<Rect>(20, 10);
  rect->x = 50;  // its box is 40..60 before the anchor moves it to 0..20
  // Asked before anything is drawn, so the anchor shift has to be part of the bounds themselves:
  // 0..20 after the shift, plus the group's x of 100.
  const Bounds b = rect->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 100);
  EXPECT_DOUBLE_EQ(b.xMax, 120);
  EXPECT_DOUBLE_EQ(b.yMin, 0);
  RecordingCanvas canvas;
  group->draw(canvas, group->localTransform(), 1);
  ASSERT_EQ(canvas.fills.size(), 1u);
  double left = 1e9;
  for (const auto& p : canvas.fills[0].points) left = std::min(left, p.x);
  EXPECT_NEAR(left, 100, 1e-9);
  // The way back has to undo the same shift, or the point would miss the rect's centre by 40.
  const auto local = rect->contentToLocal({110, 5});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 0, 1e-9);  // the rect's centre
  EXPECT_NEAR(local->y, 0, 1e-9);
}

TEST(BlendMode, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const char* name : {"normal", "add", "multiply", "screen"}) {
    const auto mode = blendModeFromName(name);
    ASSERT_TRUE(mode) << name;
    EXPECT_EQ(blendModeName(*mode), name);
  }
  // Names are matched with their case, so "Add" is not "add".
  EXPECT_FALSE(blendModeFromName("Add"));
  EXPECT_FALSE(blendModeFromName(""));
}

}  // namespace
