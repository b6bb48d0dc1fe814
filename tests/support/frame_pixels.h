// Comparing drawn frames in tests.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace testsupport {

// Pixels whose colour differs (a frame on screen shows no opacity); -1 for frames of other sizes.
inline long differingPixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return -1;
  long differing = 0;
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) differing += ((ra[x] ^ rb[x]) & 0xFFFFFF) != 0 ? 1 : 0;
  }
  return differing;
}

}  // namespace testsupport
