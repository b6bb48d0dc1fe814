// The page's canvas is WebGL, which has no way to show part of a frame: every changed frame is
// presented whole (the browser composites only what the canvas changed anyway). The header's
// fields hold the desktop's GLX calls, which the page never fills.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "platform/render/partial_present.h"

namespace platform {

std::optional<PartialPresent> PartialPresent::forRenderer(SDL_Renderer*) {
  return std::nullopt;
}

bool PartialPresent::show(const PixelBox&, int) const {
  return false;
}

}  // namespace platform
