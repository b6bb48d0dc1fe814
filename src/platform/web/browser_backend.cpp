#include "platform/web/browser_backend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <iostream>
#include <memory>

#include "platform/backend/engine.h"
#include "platform/backend/window_events.h"
#include "platform/backend/window_pace.h"
#include "platform/display_config.h"
#include "platform/loop.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/testing/state_dump.h"
#include "platform/web/browser_clock.h"
#include "platform/web/browser_documents.h"
#include "platform/web/browser_rest.h"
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

// The running page: its window (the canvas), renderer, clock and events. Frames keep the loop's
// 30 fps grid of the clock (window_pace.h) within the browser's animation frames; when nothing is
// due the page rests (browser_rest.h) until an event or the next due work.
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
    // Work posted from outside a frame (a browser callback) wakes a resting page.
    loop().setWake([this] { rest_.wake(); });
    SDL_AddEventWatch(&BrowserRun::watch, this);
  }
  ~BrowserRun() { SDL_DelEventWatch(&BrowserRun::watch, this); }
  BrowserRun(const BrowserRun&) = delete;
  BrowserRun& operator=(const BrowserRun&) = delete;

  // One animation frame of the browser: the page's events, and the loop's frame once its planned
  // time has come; then the page rests when the next frame is further off than a few animation
  // frames.
  void frame() {
    ++stats_.callbacks;
    followPage();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    planFrame();
    if (pace_.due(loop().clock().millis())) {
      loop().tick();
      framed();
      if (draw()) stats_.shownAt = stats_.callbacks;
    }
    restUntil(planFrame());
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
    framed();
    draw();
    return true;
  }

  // Time away from the page (a script's `background`): only the wall clock moves meanwhile.
  void away(std::int64_t seconds) { clock_.skipWall(seconds); }

  // A script ran: what it started gets its frames.
  void ran() { rest_.wake(); }

  bool draw() {
    screen().drawFrame();
    const bool shown = renderer_->present();
    if (!shownFirst_) {
      shownFirst_ = true;
      // When the page's first frame was ready, for the start benchmark (bench/web).
      EM_ASM(window.wordpicFirstFrameMs = performance.now(););
    }
    return shown;
  }

  // For the page's tests: how many animation frames the game took, the loop's ticks, the
  // animation frame whose frame was shown last, and whether the page rests.
  Json stats() const {
    return {{"frames", stats_.callbacks},
            {"ticks", loop().frameCount()},
            {"shownAt", stats_.shownAt},
            {"resting", rest_.resting()}};
  }

 private:
  // Every event SDL queues, as the page's handlers queue it: wakes a resting page. A hidden tab
  // stops the clock at once (its animation frames stop, so its frame would take the event only
  // once the tab is shown again).
  static int watch(void* self, SDL_Event* event) {
    auto& run = *static_cast<BrowserRun*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
      run.clock_.pause();
    }
    run.rest_.wake();
    return 0;
  }

  void handle(SDL_Event& event) {
    // A hidden tab is the browser's minimised window: the game is suspended meanwhile.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN) {
      event.type = SDL_APP_WILLENTERBACKGROUND;
    }
    events_.handle(event, geometry());
    if (WindowEvents::asksRedraw(event)) renderer_->invalidate();
    eventsWaiting_ = true;
  }

  // When the loop's next frame falls (window_pace.h); nothing while the page may rest until an
  // event.
  std::optional<std::int64_t> planFrame() {
    if (events_.suspended()) {  // a hidden page draws nothing
      pace_.forget();
      return std::nullopt;
    }
    auto due = loop().nextDueMs();
    // Textures of what went off screen are released by a frame.
    if (const auto release = renderer_->nextTextureReleaseMs()) {
      due = due ? std::min(*due, *release) : *release;
    }
    return pace_.plan(loop().clock().millis(), due, eventsWaiting_);
  }

  void framed() {
    pace_.framed(loop().clock().millis());
    eventsWaiting_ = false;
  }

  // Rests when the planned frame is more than two frames away (the animation frames in between
  // would do nothing), waking in time for it; frames of a running tween or an event queued
  // meanwhile keep the page awake.
  void restUntil(std::optional<std::int64_t> frameMs) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const std::int64_t now = loop().clock().millis();
    if (!frameMs) {
      rest_.rest(std::nullopt);
    } else if (*frameMs - now > 2 * kFrameMs) {
      rest_.rest(*frameMs - now);
    }
  }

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
  FramePace pace_;
  BrowserRest rest_;
  bool eventsWaiting_ = false;  // events came in since the last frame
  bool shownFirst_ = false;
  struct {
    std::uint64_t callbacks = 0;  // animation frames the game was called in
    std::uint64_t shownAt = 0;    // the one whose frame was shown last
  } stats_;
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

}  // namespace platform

// The page's counts of frames and rest, as JSON text (window.wordpic.stats()).
extern "C" EMSCRIPTEN_KEEPALIVE const char* wordpic_stats() {
  static std::string answer;
  const auto& run = platform::theRun();
  answer = run ? platform::dumpJson(run->stats(), -1) : "{}";
  return answer.c_str();
}

namespace platform {

BrowserBackend::BrowserBackend(BrowserOptions options) : options_(std::move(options)) {}

std::optional<std::string> BrowserBackend::open(bool /*scripted*/) {
  // The page's scripts come through the page (browser_script.h): the clock is always the page's.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return std::string("cannot draw on the page: ") + SDL_GetError();
  }
  auto clockOwned = std::make_unique<BrowserClock>();
  BrowserClock& clock = *clockOwned;  // owned by the loop for the whole page
  startEngine(std::move(clockOwned));
  listenToDocumentCopies();  // a save is done once IndexedDB holds it
  const Size content = displayConfig().content();
  const SDL_Point size = pageSize();
  window_ = SDL_CreateWindow("wordpic", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  std::unique_ptr<Renderer> renderer = window_ ? Renderer::forWindow(window_) : nullptr;
  if (!renderer) return std::string("cannot draw on the page: ") + SDL_GetError();
  renderer->maskOnGpu();  // a read-back in the page waits for the GPU process to draw all before
  theRun() = std::make_unique<BrowserRun>(window_, std::move(renderer), content, clock);
  SDL_StartTextInput();
  return std::nullopt;
}

void BrowserBackend::started() {
  // Only a title that differs is set: setting the page's title costs a millisecond of its start.
  const std::string title = options_.title ? options_.title() : "wordpic";
  if (title != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, title.c_str());
}

int BrowserBackend::play() {
  BrowserRun& run = *theRun();
  offerScripts({.frames = [&run](std::int64_t ms) { return run.frames(ms); },
                .away = [&run](std::int64_t seconds) { run.away(seconds); },
                .ran = [&run] { run.ran(); }});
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
