// Applying a mask picture on the CPU, so that the software renderer (which has no custom blend
// modes) and a window's renderer clip the same way: the masked content is drawn into a layer,
// read back, and each pixel's opacity multiplied by the mask's coverage under it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/geometry.h"

namespace platform {

// Per mask pixel 0..255: its opacity times its lightness, so both white-on-black masks and
// masks drawn with transparency work.
struct MaskCoverage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;
  // Bilinear sample at mask pixel coordinates; 0 outside the picture.
  double at(double x, double y) const;
};

// The coverage of a mask picture, computed once per picture.
const MaskCoverage& maskCoverage(const Bitmap& mask);

// Multiplies the layer's pixels (w × h, premultiplied ARGB as blending into a transparent layer
// leaves them; the layer's top-left is output pixel (x0, y0)) by the mask, and returns them
// straight (not premultiplied), ready to be blended.
void applyMask(std::vector<std::uint32_t>& pixels, int w, int h, int x0, int y0,
               const MaskCoverage& coverage, const Affine& outputToMask);

}  // namespace platform
