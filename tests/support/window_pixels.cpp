/*
 * Goes to the X server directly, past SDL's renderer, to read or overwrite what a window shows.
 * Both public functions first resolve the SDL window to its X display, handle and size, and stop
 * if that fails. One then copies the server's image into a new SDL surface; the other fills the
 * window with a colour.
 */
#include "support/window_pixels.h"

#include <gtest/gtest.h>
// After the test framework: Xlib's macros (None, Bool) would clash with names in it.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace testsupport {

namespace {

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// The X window behind an SDL window, with its size.
struct XTarget {
  Display* display = nullptr;
  Window window = 0;
  int width = 0, height = 0;
};

std::optional<XTarget> x11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks the version the caller filled in, so this must come before the
  // call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    ADD_FAILURE() << "not an X11 window: " << SDL_GetError();
    return std::nullopt;
  }
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
    ADD_FAILURE() << "the window's size cannot be read";
    return std::nullopt;
  }
  return XTarget{info.info.x11.display, info.info.x11.window, attributes.width, attributes.height};
}

}  // namespace

platform::SurfacePtr windowPixels(SDL_Window* window) {
  const auto target = x11Window(window);
  if (!target) return nullptr;
  const int w = target->width, h = target->height;
  std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(target->display, target->window, 0, 0, w, h, AllPlanes, ZPixmap));
  // XGetPixel returns raw pixel values, so these masks must match ARGB8888's colour bits for the
  // copy below to need no conversion.
  if (!image || image->red_mask != 0xFF0000 || image->green_mask != 0xFF00 ||
      image->blue_mask != 0xFF) {
    ADD_FAILURE() << "the window's pixels cannot be read as 8-bit RGB";
    return nullptr;
  }
  platform::SurfacePtr pixels(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!pixels) return nullptr;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped in bytes by pitch, which may exceed w * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) +
                                                 y * pixels->pitch);
    for (int x = 0; x < w; ++x) {
      // Replaces whatever the top byte holds with full opacity: 0x00123456 becomes 0xFF123456.
      row[x] = 0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image.get(), x, y) & 0xFFFFFF);
    }
  }
  return pixels;
}

bool paintOverWindow(SDL_Window* window, std::uint32_t rgb) {
  const auto target = x11Window(window);
  if (!target) return false;
  GC gc = XCreateGC(target->display, target->window, 0, nullptr);
  XSetForeground(target->display, gc, rgb);
  XFillRectangle(target->display, target->window, gc, 0, 0, target->width, target->height);
  XFreeGC(target->display, gc);
  // Xlib buffers requests; this sends them and waits until the server has handled them, so the
  // paint is done on return.
  XSync(target->display, False);
  return true;
}

}  // namespace testsupport
