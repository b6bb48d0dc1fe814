#include "platform/backend/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "platform/backend/engine.h"
#include "platform/backend/window_clock.h"
#include "platform/backend/window_events.h"
#include "platform/backend/window_pace.h"
#include "platform/backend/window_place.h"
#include "platform/diagnostics.h"
#include "platform/display/bitmap.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/input/key_router.h"
#include "platform/loop.h"
#include "platform/native/vibration.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/testing/state_dump.h"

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
          content,
          true};
}

std::vector<DisplayArea> currentDisplays() {
  std::vector<DisplayArea> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect box{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(i, &box) != 0) continue;
    const char* name = SDL_GetDisplayName(i);
    displays.push_back({name ? name : "", box.x, box.y, box.w, box.h});
  }
  return displays;
}

// The place remembered from the last run, when there is a good one.
std::optional<WindowPlace> rememberedPlace() {
  std::string why;
  const auto text = files().read(kWindowPlaceFile, Folder::Documents, Files::kMaxReadBytes, &why);
  if (!text) {
    if (why != "missing") {
      warn("window: " + std::string(kWindowPlaceFile) + " " + why +
           "; the window opens at its default");
    }
    return std::nullopt;
  }
  std::string problem;
  auto place = decodeWindowPlace(*text, currentDisplays(), problem);
  if (!problem.empty()) {
    warn(std::string("window: ") + std::string(kWindowPlaceFile) + ": " + problem +
         (place ? "" : "; the window opens at its default"));
  }
  return place;
}

bool isFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The game's icon from the resources, when they have one.
void setIcon(SDL_Window* window, const std::string& name) {
  if (name.empty()) return;
  const auto bytes = files().read(name, Folder::Resource);
  if (!bytes) return;
  std::string error;
  const auto icon = Bitmap::decode(*bytes, &error);
  if (!icon) {
    warn("window: the icon " + name + " cannot be shown: " + error);
    return;
  }
  SDL_SetWindowIcon(window, icon->surface());
}

// Moves the window by the shake of a vibration and back again (not while fullscreen: a
// fullscreen window has nowhere to move).
class WindowShake {
 public:
  explicit WindowShake(SDL_Window* window) : window_(window) {}
  bool shaking() const { return shaking_; }
  void apply(std::int64_t nowMs) {
    const auto offset = isFullscreen(window_) ? std::nullopt : vibration().shakeOffset(nowMs);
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
    renderer_->setKeepAspect(true);
    rememberWindowedPlace();
    keys().toggleFullscreen = [this] { toggleFullscreen(); };
    stateDump().setWindow([this] { return describe(); });
  }
  ~WindowRun() {
    keys().toggleFullscreen = nullptr;
    stateDump().setWindow(nullptr);
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  void toggleFullscreen() {
    SDL_Window* window = window_.get();
    const bool full = isFullscreen(window);
    if (!full) rememberWindowedPlace();
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      warn(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
      return;
    }
    if (!full) return;
    // Back to the window's own place: without a window manager nobody else puts it there.
    SDL_SetWindowSize(window, windowed_.width, windowed_.height);
    if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window, *windowed_.x, *windowed_.y);
  }

  // The place to remember: the window's own size and position (the ones it goes back to from
  // fullscreen), whether it is fullscreen now, and its display.
  WindowPlace place() const {
    WindowPlace kept = windowed_;
    kept.fullscreen = isFullscreen(window_.get());
    const char* display = SDL_GetDisplayName(SDL_GetWindowDisplayIndex(window_.get()));
    kept.display = display ? display : "";
    return kept;
  }

  // The window's place, and the content's box in window units.
  Json describe() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &w, &h);
    const WindowGeometry g = geometryOf(window_.get(), *renderer_, content_);
    const ContentMapping map{content_, g.window, true};
    const Point topLeft = map.toPixels({0, 0});
    return {{"x", x},
            {"y", y},
            {"width", w},
            {"height", h},
            {"fullscreen", isFullscreen(window_.get())},
            {"content",
             {{"left", topLeft.x},
              {"top", topLeft.y},
              {"width", content_.width * map.scaleX()},
              {"height", content_.height * map.scaleY()}}}};
  }

  // The player's run, one step: sleeps in the event wait until the next frame is due
  // (window_pace.h) or an event comes, takes every waiting event, and runs the frame when it is
  // due. A frame whose draws are the last shown frame's draws nothing and shows nothing. False once
  // quit.
  bool restingStep() {
    SDL_Event event;
    const auto at = nextFrameMs();
    const std::int64_t now = loop().clock().millis();
    if (!at || *at > now) {
      const auto waitMs = at ? std::min<std::int64_t>(*at - now, 60'000) : -1;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs))) handle(event);
    }
    while (SDL_PollEvent(&event)) handle(event);
    if (loop().quitRequested()) return false;
    const auto due = nextFrameMs();
    if (due && *due <= loop().clock().millis()) drawFrame([] { loop().tick(); });
    return !loop().quitRequested();
  }

  // One frame of a script: the window's events, then (unless minimised) `advance` moves the
  // clock and the frame is drawn and shown when it changed. Waits out the rest of the frame's
  // time, so that a watcher sees the script at the game's pace; false once quit.
  bool frame(const std::function<void()>& advance) {
    const std::uint32_t frameStart = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (!events_.suspended()) drawFrame(advance);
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
  void handle(const SDL_Event& event) {
    events_.handle(event, geometryOf(window_.get(), *renderer_, content_));
    if (WindowEvents::asksRedraw(event)) renderer_->invalidate();
    if (WindowEvents::isInput(event)) inputWaiting_ = true;
    eventsWaiting_ = true;
  }

  // When the next frame of the player's run falls; nothing while it may sleep until an event.
  std::optional<std::int64_t> nextFrameMs() const {
    if (events_.suspended()) return std::nullopt;  // a minimised window draws nothing
    const std::int64_t now = loop().clock().millis();
    auto due = loop().nextDueMs();
    if (shake_.shaking() || vibration().shakeOffset(now)) due = now;
    // Textures of what went off screen are released by a frame.
    if (const auto release = renderer_->nextTextureReleaseMs()) {
      due = due ? std::min(*due, *release) : *release;
    }
    return pace_.nextFrameMs(now, due, eventsWaiting_);
  }

  void drawFrame(const std::function<void()>& advance) {
    advance();
    pace_.framed(loop().clock().millis());
    eventsWaiting_ = false;
    screen().drawFrame();
    if (renderer_->present() && onPresent_) onPresent_(inputWaiting_);
    if (renderer_->lastDamage().kind != Damage::Kind::None) inputWaiting_ = false;
    shake_.apply(loop().clock().millis());
    if (!isFullscreen(window_.get()) && !shake_.shaking()) rememberWindowedPlace();
  }

  void rememberWindowedPlace() {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
    windowed_.x = x;
    windowed_.y = y;
  }

  static constexpr std::uint32_t kFrameMs = 33;
  WindowPlace windowed_;
  WindowPtr window_;
  std::unique_ptr<Renderer> renderer_;
  Size content_;
  WindowEvents events_;
  WindowShake shake_;
  FramePace pace_;
  bool eventsWaiting_ = false;  // events came in since the last frame
  bool inputWaiting_ = false;   // input came in that no shown frame has followed yet
  std::function<void(bool)> onPresent_;

 public:
  void setOnPresent(std::function<void(bool)> fn) { onPresent_ = std::move(fn); }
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
  const auto remembered = rememberedPlace();
  const SDL_Point size =
      remembered ? SDL_Point{remembered->width, remembered->height} : defaultWindowSize(content);
  const int x = remembered && remembered->x ? *remembered->x : SDL_WINDOWPOS_CENTERED;
  const int y = remembered && remembered->y ? *remembered->y : SDL_WINDOWPOS_CENTERED;
  WindowPtr window(SDL_CreateWindow("wordpic", x, y, size.x, size.y,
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
  SDL_Window* shown = window.get();
  {
    WindowRun run(std::move(window), std::move(renderer), content, clock);
    if (remembered && remembered->fullscreen) run.toggleFullscreen();
    startApp();
    SDL_SetWindowTitle(shown, options.title ? options.title().c_str() : "wordpic");
    setIcon(shown, options.icon);
    loop().emitSystem(SystemEvent::Start);
    if (options.script) {
      result = options.script([&run](std::int64_t ms) { return run.frames(ms); });
    } else {
      run.setOnPresent(options.onPresent);
      while (run.restingStep()) {
      }
    }
    loop().emitSystem(SystemEvent::Exit);
    SDL_StopTextInput();
    screen().attach(nullptr);
    std::error_code error;
    if (!files().writeAtomic(kWindowPlaceFile, Folder::Documents, encodeWindowPlace(run.place()),
                             &error)) {
      warn("window: cannot remember the window's place in " + std::string(kWindowPlaceFile) + ": " +
           error.message());
    }
  }
  // The window ends the run: shut all of SDL down (its desktop-bus connection included).
  SDL_Quit();
  return result;
}

}  // namespace platform
