#include "platform/web/browser_backend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <iostream>
#include <memory>

#include "platform/backend/engine.h"
#include "platform/backend/window_events.h"
#include "platform/display_config.h"
#include "platform/loop.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/testing/state_dump.h"
#include "platform/web/browser_clock.h"
#include "platform/web/browser_script.h"

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's size in the page (CSS pixels); the page makes it fill the view.
SDL_Point pageSize() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(kCanvas, &width, &height);
  return {std::max(1, static_cast<int>(std::lround(width))),
          std::max(1, static_cast<int>(std::lround(height)))};
}

// The running page: its window (the canvas), renderer, clock and events.
class BrowserRun {
 public:
  BrowserRun(SDL_Window* window, std::unique_ptr<Renderer> renderer, Size content,
             BrowserClock& clock)
      : window_(window), renderer_(std::move(renderer)), content_(content), clock_(clock) {
    renderer_->setKeepAspect(true);
    renderer_->setContentSize(content_);
    screen().attach(renderer_.get());
    events_.onSuspend = [this] { clock_.pause(); };
    events_.onResume = [this] { clock_.resume(); };
    stateDump().setWindow([this] { return describe(); });
  }

  // One animation frame of the browser: the page's events, the loop's tick, the drawing.
  void frame() {
    followPage();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // A hidden tab is the browser's minimised window: the game is suspended meanwhile.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        event.type = SDL_APP_WILLENTERBACKGROUND;
      }
      events_.handle(event, geometry());
    }
    if (events_.suspended()) return;
    loop().tick();
    draw();
  }

  // The frames of a script's `wait`: run at once, each a frame's time ahead on the clock.
  bool frames(std::int64_t ms) {
    std::int64_t left = std::max<std::int64_t>(0, ms);
    while (left > 0) {
      const std::int64_t step = std::min<std::int64_t>(kFrameMs, left);
      clock_.skip(step);
      left -= step;
      loop().tick();
    }
    draw();
    return true;
  }

  void draw() {
    screen().drawFrame();
    renderer_->present();
    if (!shownFirst_) {
      shownFirst_ = true;
      // When the page's first frame was ready, for the start benchmark (bench/web).
      EM_ASM(window.wordpicFirstFrameMs = performance.now(););
    }
  }

 private:
  // The canvas follows the page's size; SDL is told when it changed.
  void followPage() {
    const SDL_Point size = pageSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (size.x != w || size.y != h) SDL_SetWindowSize(window_, size.x, size.y);
  }

  WindowGeometry geometry() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const SDL_Point output = renderer_->outputSize();
    return {{static_cast<double>(w), static_cast<double>(h)},
            {static_cast<double>(output.x), static_cast<double>(output.y)},
            content_,
            true};
  }

  // The canvas and the content's box on it, in page pixels (where a real click must land).
  Json describe() const {
    const WindowGeometry g = geometry();
    const ContentMapping map{content_, g.window, true};
    const Point topLeft = map.toPixels({0, 0});
    return {{"x", 0},
            {"y", 0},
            {"width", g.window.width},
            {"height", g.window.height},
            {"fullscreen", false},
            {"content",
             {{"left", topLeft.x},
              {"top", topLeft.y},
              {"width", content_.width * map.scaleX()},
              {"height", content_.height * map.scaleY()}}}};
  }

  static constexpr std::int64_t kFrameMs = 33;
  SDL_Window* window_;
  std::unique_ptr<Renderer> renderer_;
  Size content_;
  BrowserClock& clock_;
  WindowEvents events_;
  bool shownFirst_ = false;
};

// The page's run lives as long as the page: the browser calls back into it every frame.
std::unique_ptr<BrowserRun>& theRun() {
  static std::unique_ptr<BrowserRun> run;
  return run;
}

void browserFrame() {
  theRun()->frame();
}

}  // namespace

BrowserBackend::BrowserBackend(BrowserOptions options) : options_(std::move(options)) {}

std::optional<std::string> BrowserBackend::open(bool /*scripted*/) {
  // The page's scripts come through the page (browser_script.h): the clock is always the page's.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return std::string("cannot draw on the page: ") + SDL_GetError();
  }
  auto clockOwned = std::make_unique<BrowserClock>();
  BrowserClock& clock = *clockOwned;  // owned by the loop for the whole page
  startEngine(std::move(clockOwned));
  const Size content = displayConfig().content();
  const SDL_Point size = pageSize();
  window_ = SDL_CreateWindow("wordpic", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  std::unique_ptr<Renderer> renderer = window_ ? Renderer::forWindow(window_) : nullptr;
  if (!renderer) return std::string("cannot draw on the page: ") + SDL_GetError();
  theRun() = std::make_unique<BrowserRun>(window_, std::move(renderer), content, clock);
  SDL_StartTextInput();
  return std::nullopt;
}

void BrowserBackend::started() {
  SDL_SetWindowTitle(window_, options_.title ? options_.title().c_str() : "wordpic");
}

int BrowserBackend::play() {
  BrowserRun& run = *theRun();
  offerScripts([&run](std::int64_t ms) { return run.frames(ms); });
  run.draw();
  // Hands the frames to the browser; never returns (the page keeps the program alive).
  emscripten_set_main_loop(browserFrame, 0, 1);
  return 0;
}

bool BrowserBackend::frames(std::int64_t ms) {
  return theRun()->frames(ms);
}

void BrowserBackend::close() {
  // Reached only when the game could not start: the page shows what it logged.
}

}  // namespace platform
