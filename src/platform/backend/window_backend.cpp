#include "platform/backend/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "platform/backend/engine.h"
#include "platform/backend/window_events.h"
#include "platform/display_config.h"
#include "platform/loop.h"
#include "platform/native/vibration.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace platform {

namespace {

struct WindowCloser {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowCloser>;

// The largest window with the content's aspect that fits the desktop's usable height.
SDL_Point defaultWindowSize(Size content) {
  SDL_Rect usable{0, 0, 0, 0};
  int height = static_cast<int>(content.height);
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    height = usable.h - 40;  // room for the title bar
  }
  height = std::max(height, 240);
  const int width = static_cast<int>(std::lround(height * content.width / content.height));
  return {width, height};
}

WindowGeometry geometryOf(SDL_Window* window, const Renderer& renderer, Size content) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const SDL_Point output = renderer.outputSize();
  return {{static_cast<double>(w), static_cast<double>(h)},
          {static_cast<double>(output.x), static_cast<double>(output.y)},
          content};
}

// Moves the window by the shake of a vibration and back again.
class WindowShake {
 public:
  explicit WindowShake(SDL_Window* window) : window_(window) {}
  void apply(std::int64_t nowMs) {
    const auto offset = vibration().shakeOffset(nowMs);
    if (!offset && !shaking_) return;
    if (!shaking_) SDL_GetWindowPosition(window_, &homeX_, &homeY_);
    shaking_ = offset.has_value();
    const int dx = offset ? static_cast<int>(offset->x) : 0;
    SDL_SetWindowPosition(window_, homeX_ + dx, homeY_);
  }

 private:
  SDL_Window* window_;
  bool shaking_ = false;
  int homeX_ = 0;
  int homeY_ = 0;
};

}  // namespace

int runWindow(const std::function<void()>& startApp, const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "wordpic: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  startEngine(std::make_unique<RealClock>());
  const Size content = displayConfig().content();
  const SDL_Point size = defaultWindowSize(content);
  WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    std::cerr << "wordpic: cannot open a window: " << SDL_GetError() << "\n";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  auto renderer = Renderer::forWindow(window.get());
  if (!renderer) {
    std::cerr << "wordpic: cannot draw into the window: " << SDL_GetError() << "\n";
    return 1;
  }
  renderer->setContentSize(content);
  screen().attach(renderer.get());
  SDL_StartTextInput();

  startApp();
  loop().emitSystem(SystemEvent::Start);

  WindowEvents events;
  WindowShake shake(window.get());
  const auto frameMs = static_cast<std::uint32_t>(std::ceil(Loop::kFrameMs));
  while (!loop().quitRequested()) {
    const std::uint32_t frameStart = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      events.handle(event, geometryOf(window.get(), *renderer, content));
    }
    if (!events.suspended()) {
      loop().tick();
      screen().drawFrame();
      renderer->present();
      shake.apply(loop().clock().millis());
    }
    const std::uint32_t spent = SDL_GetTicks() - frameStart;
    if (spent < frameMs) SDL_Delay(frameMs - spent);
  }

  loop().emitSystem(SystemEvent::Exit);
  SDL_StopTextInput();
  screen().attach(nullptr);
  renderer.reset();
  window.reset();
  // The window ends the run: shut all of SDL down (its desktop-bus connection included).
  SDL_Quit();
  return 0;
}

}  // namespace platform
