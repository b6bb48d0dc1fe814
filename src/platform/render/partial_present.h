// Shows a box of a window's frame without swapping the window's buffers, where its GL driver
// can: GLX_MESA_copy_sub_buffer (Mesa's drivers under X11, the software rasterisers among them)
// copies a box of the back buffer onto the window and leaves the rest of the window as it was.
// A frame that changed in a small area then costs the copy of that area, not a copy and a swap
// of the whole window; on a software rasteriser that whole-window copy is nearly all a small
// animation of an otherwise still screen costs.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/render/damage.h"

namespace platform {

class PartialPresent {
 public:
  // For a renderer that draws with GLX (SDL's "opengl" renderer under X11) on a driver with the
  // extension, called while the renderer's GL context is current (just after it was made);
  // nothing for every other renderer, EGL and Wayland among them.
  static std::optional<PartialPresent> forRenderer(SDL_Renderer* renderer);

  // Copies `box` (output pixels, from the top left) of the back buffer onto the window of an
  // output `outputHeight` pixels high. Call it right after flushing the renderer's draws, which
  // leaves its GL context current. False when it could not: the frame must then be presented
  // whole.
  bool show(const PixelBox& box, int outputHeight) const;

 private:
  using CurrentDisplay = void*();
  using CurrentDrawable = unsigned long();
  using CopySubBuffer = void(void* display, unsigned long drawable, int x, int y, int width,
                             int height);

  SDL_Window* window_ = nullptr;
  CurrentDisplay* currentDisplay_ = nullptr;
  CurrentDrawable* currentDrawable_ = nullptr;
  CopySubBuffer* copySubBuffer_ = nullptr;
};

}  // namespace platform
