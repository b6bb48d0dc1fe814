// The subject of a picture is measured on the decoder's own pixels, whatever their format: each
// format must give what the same picture gives as the ARGB pixels it is drawn from.
#include "cli/picture_subject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/bitmap.h"

namespace {

constexpr int kSide = 400;

struct Colour {
  Uint8 r, g, b, a;
  bool operator==(const Colour&) const = default;
};

// A light backdrop with three marks, each found only through one kind of difference.
const Colour kBackdrop{250, 250, 250, 255};
const Colour kDark{30, 40, 50, 255};         // every colour channel
const Colour kBlueOnly{250, 250, 140, 255};  // one colour channel
const Colour kKeyed{240, 240, 240, 255};     // close to the backdrop: an edge only when keyed out
const Colour kSeeThrough{250, 250, 250, 0};  // the alpha channel alone

struct Mark {
  SDL_Rect where;
  Colour colour;
};

const std::vector<Mark>& marks() {
  static const std::vector<Mark> all = {
      {{100, 180, 40, 40}, kDark},
      {{300, 60, 40, 40}, kBlueOnly},
      {{20, 320, 40, 40}, kKeyed},
      {{200, 20, 40, 40}, kSeeThrough},
  };
  return all;
}

using Paint = std::function<Uint32(const SDL_PixelFormat*, const Colour&)>;

platform::SurfacePtr painted(Uint32 format, const Paint& paint) {
  platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format));
  if (!s) return nullptr;
  SDL_FillRect(s.get(), nullptr, paint(s->format, kBackdrop));
  for (const Mark& mark : marks())
    SDL_FillRect(s.get(), &mark.where, paint(s->format, mark.colour));
  return s;
}

Uint32 rgba(const SDL_PixelFormat* f, const Colour& c) {
  return SDL_MapRGBA(f, c.r, c.g, c.b, c.a);
}

// The palette: the backdrop first, the marks after it in their order.
const std::vector<const Colour*>& paletteOrder() {
  static const std::vector<const Colour*> order = {&kBackdrop, &kDark, &kBlueOnly, &kKeyed,
                                                   &kSeeThrough};
  return order;
}

Uint32 paletteIndex(const SDL_PixelFormat*, const Colour& c) {
  const auto& order = paletteOrder();
  const auto at =
      std::find_if(order.begin(), order.end(), [&c](const Colour* e) { return *e == c; });
  return static_cast<Uint32>(at - order.begin());
}

void setPalette(SDL_Surface& s) {
  std::vector<SDL_Color> entries;
  for (const Colour* c : paletteOrder()) entries.push_back({c->r, c->g, c->b, c->a});
  SDL_SetPaletteColors(s.format->palette, entries.data(), 0, static_cast<int>(entries.size()));
}

// A padding byte of varying garbage, which is no channel.
void scramblePadding(SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      row[x] = (row[x] & 0x00FFFFFFu) | (static_cast<Uint32>((x * 37 + y * 11) & 0xFF) << 24);
    }
  }
}

struct FormatCase {
  const char* name;
  Uint32 format;
  bool alpha;  // the format keeps the see-through mark's alpha
  bool keyed;  // kKeyed is the surface's colour key
};

bool hasPalette(const FormatCase& c) {
  return c.format == SDL_PIXELFORMAT_INDEX8;
}

class PictureSubjectFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(PictureSubjectFormats, MeasureAsTheirArgbPixels) {
  const FormatCase& c = GetParam();
  const bool palette = hasPalette(c);
  platform::SurfacePtr pixels = palette ? painted(c.format, paletteIndex) : painted(c.format, rgba);
  ASSERT_TRUE(pixels) << SDL_GetError();
  if (palette) setPalette(*pixels);
  if (c.format == SDL_PIXELFORMAT_RGB888) scramblePadding(*pixels);
  if (c.keyed) {
    SDL_SetColorKey(pixels.get(), SDL_TRUE,
                    palette ? paletteIndex(nullptr, kKeyed) : rgba(pixels->format, kKeyed));
  }

  // The same picture painted straight in ARGB, each mark as the format keeps it.
  platform::SurfacePtr argb =
      painted(SDL_PIXELFORMAT_ARGB8888, [&c](const SDL_PixelFormat* f, const Colour& colour) {
        Colour kept = colour;
        if (!c.alpha) kept.a = 255;
        if (c.keyed && colour == kKeyed) kept.a = 0;
        return rgba(f, kept);
      });
  ASSERT_TRUE(argb);

  const cli::PictureSize got = cli::measured(*pixels);
  const cli::PictureSize want = cli::measured(*argb);
  EXPECT_EQ(got.width, kSide);
  EXPECT_EQ(got.height, kSide);
  EXPECT_DOUBLE_EQ(got.subjectWidth, want.subjectWidth) << c.name;
  EXPECT_DOUBLE_EQ(got.subjectHeight, want.subjectHeight) << c.name;
  // The marks spread the subject over most of the picture: a format read wrongly loses some.
  EXPECT_GT(want.subjectWidth, 0.5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSubjectFormats,
    testing::Values(FormatCase{"rgb24", SDL_PIXELFORMAT_RGB24, false, false},
                    FormatCase{"bgr24", SDL_PIXELFORMAT_BGR24, false, false},
                    FormatCase{"rgba32", SDL_PIXELFORMAT_RGBA32, true, false},
                    FormatCase{"argb8888", SDL_PIXELFORMAT_ARGB8888, true, false},
                    FormatCase{"rgba8888", SDL_PIXELFORMAT_RGBA8888, true, false},
                    FormatCase{"rgb888 with a padding byte", SDL_PIXELFORMAT_RGB888, false, false},
                    FormatCase{"rgb24 with a colour key", SDL_PIXELFORMAT_RGB24, false, true},
                    FormatCase{"palette with alpha", SDL_PIXELFORMAT_INDEX8, true, false},
                    FormatCase{"palette with a colour key", SDL_PIXELFORMAT_INDEX8, true, true}),
    [](const auto& row) {
      std::string name;
      for (const char ch : std::string(row.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      }
      return name;
    });

}  // namespace
