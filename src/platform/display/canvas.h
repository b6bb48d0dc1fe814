// What the display tree draws onto. The renderer implements it for a window or an offscreen
// surface; tests can implement it to see what would be drawn.
#pragma once

namespace platform {

class Canvas {
 public:
  virtual ~Canvas() = default;
};

}  // namespace platform
