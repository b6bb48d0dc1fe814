#include "cli/picture_subject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/display/bitmap.h"

namespace cli {

namespace {

// Two pixels kStride apart belong to an edge when a channel (alpha included) differs by more
// than kEdgeStep: well above JPEG noise and what a soft backdrop changes over a few pixels, well
// below any outline, also one that an enlarged or blurred picture has spread over a few pixels.
constexpr int kEdgeStep = 40;
constexpr int kStride = 4;
// Rows and columns looked at: every kStride-th is enough, as each sharp edge lies between the
// two pixels of one of the pairs looked at.
constexpr int kStep = kStride;
// A stray speck (a JPEG artefact, one dot) does not make a row or column part of the subject.
constexpr int kLeast = 2;

// Every byte of a pixel is one channel, in whatever order: only differences count.
template <int kChannels>
bool differ(const std::uint8_t* a, const std::uint8_t* b) {
  for (int c = 0; c < kChannels; ++c) {
    if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kEdgeStep) return true;
  }
  return false;
}

// The share of `counts` from its first to its last entry of at least `least` (0 when none is).
double spanned(const std::vector<int>& counts, int least) {
  const auto first = std::find_if(counts.begin(), counts.end(), [&](int c) { return c >= least; });
  if (first == counts.end()) return 0;
  const auto last = std::find_if(counts.rbegin(), counts.rend(), [&](int c) { return c >= least; });
  const auto span = static_cast<double>(std::distance(first, last.base()));
  return span / static_cast<double>(counts.size());
}

template <int kChannels>
void measureBytes(const SDL_Surface& pixels, PictureSize& size) {
  const auto* base = static_cast<const std::uint8_t*>(pixels.pixels);
  const auto row = [&](int y) { return base + static_cast<std::ptrdiff_t>(y) * pixels.pitch; };
  std::vector<int> columns(static_cast<std::size_t>(size.width), 0);
  std::vector<int> rows(static_cast<std::size_t>(size.height), 0);
  constexpr std::ptrdiff_t kRight = static_cast<std::ptrdiff_t>(kStride) * kChannels;
  for (int y = 0; y + kStride < size.height; y += kStep) {
    const std::uint8_t* here = row(y);
    const std::uint8_t* below = row(y + kStride);
    for (int x = 0; x + kStride < size.width; x += kStep) {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(x) * kChannels;
      if (differ<kChannels>(here + at, here + at + kRight) ||
          differ<kChannels>(here + at, below + at)) {
        ++columns[static_cast<std::size_t>(x)];
        ++rows[static_cast<std::size_t>(y)];
      }
    }
  }
  size.subjectWidth = spanned(columns, kLeast);
  size.subjectHeight = spanned(rows, kLeast);
}

// Pixels whose bytes are their channels: no palette, no colour key, no padding byte.
bool bytesAreChannels(SDL_Surface& pixels) {
  const SDL_PixelFormat& format = *pixels.format;
  if (format.palette != nullptr || SDL_MUSTLOCK(&pixels) || SDL_HasColorKey(&pixels)) return false;
  return format.BytesPerPixel == 3 || (format.BytesPerPixel == 4 && format.Amask != 0);
}

}  // namespace

PictureSize measured(SDL_Surface& pixels) {
  PictureSize size{pixels.w, pixels.h};
  if (pixels.pixels == nullptr || size.width <= kStride || size.height <= kStride) return size;
  if (!bytesAreChannels(pixels)) {
    // What the colour key or palette means is SDL's conversion's to say, as when drawn.
    const platform::SurfacePtr argb(SDL_ConvertSurfaceFormat(&pixels, SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb) measureBytes<4>(*argb, size);
    return size;
  }
  if (pixels.format->BytesPerPixel == 3) {
    measureBytes<3>(pixels, size);
  } else {
    measureBytes<4>(pixels, size);
  }
  return size;
}

}  // namespace cli
