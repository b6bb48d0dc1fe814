/*
 * Copies one box of the back buffer to an X11 window through a GLX extension, in place of
 * presenting the whole frame. forRenderer gives an object only when SDL draws with its "opengl"
 * renderer on "x11", that window's context is current, a GLX library is already loaded and the
 * extension is both listed and found. The object keeps the window and the functions; show asks for
 * the display and drawable again on each call.
 */
#include "platform/render/partial_present.h"

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/shared_library.h"

namespace platform {

namespace {

using CurrentContext = void*();
using QueryContext = int(void* display, void* context, int attribute, int* value);
using QueryExtensions = const char*(void* display, int screen);
using ProcAddress = void (*(const unsigned char* name))();

constexpr int kGlxScreen = 0x800C;  // GLX_SCREEN
constexpr int kGlxSuccess = 0;
constexpr std::string_view kExtension = "GLX_MESA_copy_sub_buffer";

bool listed(const char* extensions, std::string_view name) {
  if (extensions == nullptr) return false;
  // Compares whole words, because a plain substring search would also accept a longer extension
  // name that contains this one.
  std::istringstream words{std::string(extensions)};
  for (std::string word; words >> word;) {
    if (word == name) return true;
  }
  return false;
}

// The GLX library SDL drew with: libglvnd's or Mesa's libGL, or libglvnd's libGLX alone. Never
// loaded here: a renderer that did not load it does not draw with GLX.
std::optional<SharedLibrary> glxLibrary() {
  for (const char* name : {"libGL.so.1", "libGLX.so.0"}) {
    if (auto library = SharedLibrary::alreadyLoaded(name)) return library;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PartialPresent> PartialPresent::forRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  const char* video = SDL_GetCurrentVideoDriver();
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::strcmp(info.name, "opengl") != 0 || video == nullptr || std::strcmp(video, "x11") != 0) {
    return std::nullopt;
  }
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  // The GLX queries below ask about whichever context is current, so it has to be the one for this
  // renderer's window.
  if (window == nullptr || SDL_GL_GetCurrentWindow() != window) return std::nullopt;
  const auto library = glxLibrary();
  if (!library) return std::nullopt;
  CurrentContext* currentContext = nullptr;
  QueryContext* queryContext = nullptr;
  QueryExtensions* queryExtensions = nullptr;
  ProcAddress* procAddress = nullptr;
  PartialPresent partial;
  partial.window_ = window;
  if (!library->bind("glXGetCurrentContext", currentContext) ||
      !library->bind("glXGetCurrentDisplay", partial.currentDisplay_) ||
      !library->bind("glXGetCurrentDrawable", partial.currentDrawable_) ||
      !library->bind("glXQueryContext", queryContext) ||
      !library->bind("glXQueryExtensionsString", queryExtensions) ||
      !library->bind("glXGetProcAddressARB", procAddress)) {
    return std::nullopt;
  }
  void* context = currentContext();
  void* display = partial.currentDisplay_();
  int screen = 0;
  // The order matters: the null tests guard the query, and the query fills in `screen` before the
  // extension string for that screen is read.
  if (context == nullptr || display == nullptr || partial.currentDrawable_() == 0 ||
      queryContext(display, context, kGlxScreen, &screen) != kGlxSuccess ||
      !listed(queryExtensions(display, screen), kExtension)) {
    return std::nullopt;
  }
  // GLX may return an address even for a function the driver does not support, so finding one is
  // no proof; the extension test has to come first.
  partial.copySubBuffer_ = reinterpret_cast<CopySubBuffer*>(
      procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
  if (partial.copySubBuffer_ == nullptr) return std::nullopt;
  return partial;
}

// The box counts rows from the top: with an output 600 high, rows 100 to 150 are copied from y =
// 450 with height 50. False means nothing was copied: the box was empty, another window's context
// was current, or there was no display or drawable.
bool PartialPresent::show(const PixelBox& box, int outputHeight) const {
  if (box.empty() || SDL_GL_GetCurrentWindow() != window_) return false;
  void* display = currentDisplay_();
  const unsigned long drawable = currentDrawable_();
  if (display == nullptr || drawable == 0) return false;
  // GL counts rows from the bottom.
  copySubBuffer_(display, drawable, box.x0, outputHeight - box.y1, box.width(), box.height());
  return true;
}

}  // namespace platform
