// Comparing drawn frames in tests.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace testsupport {

// Row y of a 32-bit frame.
inline const std::uint32_t* pixelRow(const SDL_Surface& frame, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame.pixels) +
                                                y * frame.pitch);
}

// Pixels whose colour differs (a frame on screen shows no opacity); -1 for frames of other sizes.
inline long differingPixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return -1;
  long differing = 0;
  for (int y = 0; y < a.h; ++y) {
    const std::uint32_t *ra = pixelRow(a, y), *rb = pixelRow(b, y);
    for (int x = 0; x < a.w; ++x) differing += ((ra[x] ^ rb[x]) & 0xFFFFFF) != 0 ? 1 : 0;
  }
  return differing;
}

// The largest difference of one colour channel between two frames of the same size.
inline int largestChannelDifference(const SDL_Surface& a, const SDL_Surface& b) {
  int largest = 0;
  for (int y = 0; y < a.h; ++y) {
    const std::uint32_t *ra = pixelRow(a, y), *rb = pixelRow(b, y);
    for (int x = 0; x < a.w; ++x) {
      for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((ra[x] >> shift) & 0xFF);
        const int cb = static_cast<int>((rb[x] >> shift) & 0xFF);
        largest = std::max(largest, std::abs(ca - cb));
      }
    }
  }
  return largest;
}

}  // namespace testsupport
