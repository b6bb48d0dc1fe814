#include "cli/picture_subject.h"

#include <SDL.h>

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

bool differ(std::uint32_t a, std::uint32_t b) {
  if (a == b) return false;
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > kEdgeStep) return true;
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

}  // namespace

PictureSize measured(const platform::Bitmap& picture) {
  PictureSize size{picture.width(), picture.height()};
  const SDL_Surface* pixels = picture.surface();
  if (pixels == nullptr || size.width <= kStride || size.height <= kStride) return size;
  const auto row = [pixels](int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * pixels->pitch);
  };
  std::vector<int> columns(static_cast<std::size_t>(size.width), 0);
  std::vector<int> rows(static_cast<std::size_t>(size.height), 0);
  for (int y = 0; y + kStride < size.height; y += kStep) {
    const std::uint32_t* here = row(y);
    const std::uint32_t* below = row(y + kStride);
    for (int x = 0; x + kStride < size.width; x += kStep) {
      if (differ(here[x], here[x + kStride]) || differ(here[x], below[x])) {
        ++columns[static_cast<std::size_t>(x)];
        ++rows[static_cast<std::size_t>(y)];
      }
    }
  }
  // A stray speck (a JPEG artefact, one dot) does not make a row or column part of the subject.
  constexpr int kLeast = 2;
  size.subjectWidth = spanned(columns, kLeast);
  size.subjectHeight = spanned(rows, kLeast);
  return size;
}

}  // namespace cli
