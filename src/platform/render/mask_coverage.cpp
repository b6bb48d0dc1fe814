#include "platform/render/mask_coverage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace platform {

double MaskCoverage::at(double x, double y) const {
  // Pixel centres sit at .5; blend the four nearest.
  const double fx = x - 0.5, fy = y - 0.5;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  auto value = [&](int px, int py) -> double {
    if (px < 0 || py < 0 || px >= width || py >= height) return 0;
    return values[static_cast<std::size_t>(py) * width + px];
  };
  const double top = value(ix, iy) * (1 - tx) + value(ix + 1, iy) * tx;
  const double bottom = value(ix, iy + 1) * (1 - tx) + value(ix + 1, iy + 1) * tx;
  return (top * (1 - ty) + bottom * ty) / 255.0;
}

const MaskCoverage& maskCoverage(const Bitmap& mask) {
  // Games use a handful of masks; ids are never reused, so a small cache cleared when full is
  // enough.
  static std::map<std::uint64_t, MaskCoverage> cache;
  if (auto it = cache.find(mask.id()); it != cache.end()) return it->second;
  if (cache.size() >= 16) cache.clear();
  MaskCoverage c{mask.width(), mask.height(), {}};
  c.values.resize(static_cast<std::size_t>(c.width) * c.height);
  const SDL_Surface* pixels = mask.surface();  // row by row: a bar-sized mask has 70,000 pixels
  for (int y = 0; pixels && y < c.height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * pixels->pitch);
    std::uint8_t* out = c.values.data() + static_cast<std::size_t>(y) * c.width;
    for (int x = 0; x < c.width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t lightness =
          (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
      out[x] = static_cast<std::uint8_t>((p >> 24) * lightness / 255);
    }
  }
  return cache.emplace(mask.id(), std::move(c)).first->second;
}

namespace {

// The mask's pixel under each output pixel when the mask lies on the output unscaled and unturned
// at a whole-pixel offset (a masked bar at its own size): pixel centres then meet pixel centres
// and the bilinear sample is the value itself.
std::optional<std::pair<int, int>> wholePixelOffset(const Affine& outputToMask) {
  if (outputToMask.a != 1 || outputToMask.b != 0 || outputToMask.c != 0 || outputToMask.d != 1 ||
      outputToMask.tx != std::floor(outputToMask.tx) ||
      outputToMask.ty != std::floor(outputToMask.ty) || std::abs(outputToMask.tx) > 1e9 ||
      std::abs(outputToMask.ty) > 1e9) {
    return std::nullopt;
  }
  return std::pair{static_cast<int>(outputToMask.tx), static_cast<int>(outputToMask.ty)};
}

}  // namespace

void applyMask(std::vector<std::uint32_t>& pixels, int w, int h, int x0, int y0,
               const MaskCoverage& coverage, const Affine& outputToMask) {
  const auto offset = wholePixelOffset(outputToMask);
  auto coverAt = [&](int x, int y) {
    if (!offset) {
      const Point m = outputToMask.apply({x0 + x + 0.5, y0 + y + 0.5});
      return coverage.at(m.x, m.y);
    }
    const int mx = x0 + x + offset->first, my = y0 + y + offset->second;
    if (mx < 0 || my < 0 || mx >= coverage.width || my >= coverage.height) return 0.0;
    return coverage.values[static_cast<std::size_t>(my) * coverage.width + mx] / 255.0;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = pixels[static_cast<std::size_t>(y) * w + x];
      const std::uint32_t a = p >> 24;
      if (a == 0) {
        p = 0;
        continue;
      }
      const double cover = coverAt(x, y);
      if (cover <= 0) {
        p = 0;
        continue;
      }
      auto straight = [a](std::uint32_t channel) {
        return std::min(255u, (channel * 255 + a / 2) / a);
      };
      const std::uint32_t r = straight((p >> 16) & 0xFF), g = straight((p >> 8) & 0xFF),
                          b = straight(p & 0xFF);
      const auto na = static_cast<std::uint32_t>(std::lround(a * std::min(cover, 1.0)));
      p = (na << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace platform
