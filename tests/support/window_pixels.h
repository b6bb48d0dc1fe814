// What an X window shows, read back from the X server: the pixels a player sees, however the
// window's renderer put them there (a swap of the whole window or a copy of part of it).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/display/bitmap.h"

namespace testsupport {

// The window's pixels as opaque ARGB; nothing (with the reason in a test failure) when the
// window is not an X11 one or its pixels cannot be read.
platform::SurfacePtr windowPixels(SDL_Window* window);

// Paints the whole window one colour behind its renderer's back, as the X server leaves a window
// whose pixels it lost (one that was covered, say): what shows next is what the renderer shows
// again. False (with the reason in a test failure) when the window is not an X11 one.
bool paintOverWindow(SDL_Window* window, std::uint32_t rgb);

}  // namespace testsupport
