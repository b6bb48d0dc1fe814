#include "platform/backend/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "platform/backend/engine.h"
#include "platform/backend/window_clock.h"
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

// One open window with its renderer: runs frames and paces them at 30 a second.
class WindowRun {
 public:
  WindowRun(WindowPtr window, std::unique_ptr<Renderer> renderer, Size content, WindowClock* clock)
      : window_(std::move(window)),
        renderer_(std::move(renderer)),
        content_(content),
        shake_(window_.get()) {
    if (clock) {
      events_.onSuspend = [clock] { clock->pause(); };
      events_.onResume = [clock] { clock->resume(); };
    }
  }

  // One frame: the window's events, then (unless minimised) `advance` moves the clock and the
  // frame is drawn and shown. Waits out the rest of the frame's time; false once quit.
  bool frame(const std::function<void()>& advance) {
    const std::uint32_t frameStart = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      events_.handle(event, geometryOf(window_.get(), *renderer_, content_));
    }
    if (!events_.suspended()) {
      advance();
      screen().drawFrame();
      renderer_->present();
      shake_.apply(loop().clock().millis());
    }
    const std::uint32_t spent = SDL_GetTicks() - frameStart;
    if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
    return !loop().quitRequested();
  }

  // Runs frames until ms of the manual clock have passed.
  bool frames(std::int64_t ms) {
    const std::int64_t end = loop().clock().millis() + std::max<std::int64_t>(0, ms);
    while (loop().clock().millis() < end) {
      const bool open = frame(
          [&] { loop().advance(std::min<std::int64_t>(kFrameMs, end - loop().clock().millis())); });
      if (!open) return false;
    }
    return true;
  }

 private:
  static constexpr std::uint32_t kFrameMs = 33;
  WindowPtr window_;
  std::unique_ptr<Renderer> renderer_;
  Size content_;
  WindowEvents events_;
  WindowShake shake_;
};

}  // namespace

int runWindow(const std::function<void()>& startApp, const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "wordpic: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  WindowClock* clock = nullptr;
  if (options.script) {
    startEngine(std::make_unique<ManualClock>());
  } else {
    auto real = std::make_unique<WindowClock>();
    clock = real.get();  // owned by the loop for the whole run
    startEngine(std::move(real));
  }
  const Size content = displayConfig().content();
  const SDL_Point size = defaultWindowSize(content);
  WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  std::unique_ptr<Renderer> renderer = window ? Renderer::forWindow(window.get()) : nullptr;
  if (!renderer) {
    std::cerr << "wordpic: cannot open a window: " << SDL_GetError() << "\n";
    window.reset();
    SDL_Quit();
    return 1;
  }
  renderer->setContentSize(content);
  screen().attach(renderer.get());
  SDL_StartTextInput();
  int result = 0;
  {
    WindowRun run(std::move(window), std::move(renderer), content, clock);
    startApp();
    loop().emitSystem(SystemEvent::Start);
    if (options.script) {
      result = options.script([&run](std::int64_t ms) { return run.frames(ms); });
    } else {
      while (run.frame([] { loop().tick(); })) {
      }
    }
    loop().emitSystem(SystemEvent::Exit);
    SDL_StopTextInput();
    screen().attach(nullptr);
  }
  // The window ends the run: shut all of SDL down (its desktop-bus connection included).
  SDL_Quit();
  return result;
}

}  // namespace platform
