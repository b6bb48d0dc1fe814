#include "platform/backend/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/engine.h"
#include "platform/backend/window_clock.h"
#include "platform/backend/window_events.h"
#include "platform/backend/window_pace.h"
#include "platform/backend/window_place.h"
#include "platform/diagnostics.h"
#include "platform/display/bitmap.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/input/gamepad.h"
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

// The usable part (less panels and docks) of the display at that index, as a display area.
DisplayArea usableArea(int display) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0 || usable.h <= 0) {
    return {"", 0, 0, 640, 1136};
  }
  return {"", usable.x, usable.y, usable.w, usable.h};
}

// Where the window is meant to be: its own box, whether it is the default window (sized to fit
// the display with its frame) and the frame taken to be around it until the real one is seen.
struct Opening {
  WindowBox box;
  bool fitToDisplay = false;
  bool centred = false;
  FrameExtents frame;
};

Opening openingFor(const std::optional<WindowPlace>& remembered, Size content) {
  const double aspect = content.width / content.height;
  // A place remembered without its frame was seen with none (or by an older game).
  const FrameExtents frame =
      remembered ? remembered->frame.value_or(FrameExtents{}) : kGuessedFrame;
  if (!remembered) return {fittedWindow(usableArea(0), frame, aspect), true, true, frame};
  WindowBox box{0, 0, remembered->width, remembered->height};
  if (remembered->x && remembered->y) {
    box.x = *remembered->x;
    box.y = *remembered->y;
    return {box, false, false, frame};
  }
  const WindowBox fitted = fittedWindow(usableArea(0), frame, aspect);
  box.x = fitted.x + (fitted.width - box.width) / 2;
  box.y = fitted.y + (fitted.height - box.height) / 2;
  return {box, false, true, frame};
}

// The window manager's frame around the window, once it has drawn one.
std::optional<FrameExtents> frameOf(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return std::nullopt;
  if (top == 0 && left == 0 && bottom == 0 && right == 0) return std::nullopt;
  return FrameExtents{left, right, top, bottom};
}

WindowBox boxOf(SDL_Window* window) {
  WindowBox box;
  SDL_GetWindowPosition(window, &box.x, &box.y);
  SDL_GetWindowSize(window, &box.width, &box.height);
  return box;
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

// Puts the window where it is meant to be once the window manager has framed it. Asked to open
// a window at a position, a window manager puts its frame's corner there, and the frame is known
// only once the window is shown: so the first frames watch for the frame, and then the window is
// moved (and the default window sized to fit the display with its frame) once, if it is not
// already there. Without a window manager no frame comes; the window is checked after a second.
class Placement {
 public:
  Placement(SDL_Window* window, const Opening& opening, Size content)
      : window_(window), opening_(opening), aspect_(content.width / content.height) {}

  bool settled() const { return settled_; }
  // The frame last seen around the window.
  const std::optional<FrameExtents>& frame() const { return frame_; }

  // Once a frame, until it gives true.
  bool settle() {
    if (settled_) return true;
    if (auto seen = frameOf(window_)) {
      // The frame's property and the move into it come as separate events: one more frame of
      // events, and the window's reported place has followed.
      framedFrames_ = frame_ == seen ? framedFrames_ + 1 : 1;
      frame_ = seen;
    }
    const bool waitedLongEnough = SDL_GetTicks() - start_ >= kNoWindowManagerMs;
    if (framedFrames_ < 2 && !waitedLongEnough) return false;
    settled_ = true;
    if (isFullscreen(window_)) return true;  // its own place is restored on leaving fullscreen
    const WindowBox target = targetBox();
    const WindowBox now = boxOf(window_);
    if (now.width != target.width || now.height != target.height) {
      SDL_SetWindowSize(window_, target.width, target.height);
    }
    if (now.x != target.x || now.y != target.y) SDL_SetWindowPosition(window_, target.x, target.y);
    return true;
  }

 private:
  WindowBox targetBox() const {
    if (!frame_ || (!opening_.fitToDisplay && !opening_.centred)) return opening_.box;
    const DisplayArea usable = usableArea(SDL_GetWindowDisplayIndex(window_));
    const WindowBox fitted = fittedWindow(usable, *frame_, aspect_);
    if (opening_.fitToDisplay) return fitted;
    WindowBox box = opening_.box;
    box.x = fitted.x + (fitted.width - box.width) / 2;
    box.y = fitted.y + (fitted.height - box.height) / 2;
    return box;
  }

  static constexpr std::uint32_t kNoWindowManagerMs = 1000;
  SDL_Window* window_;
  Opening opening_;
  double aspect_;
  std::uint32_t start_ = SDL_GetTicks();
  std::optional<FrameExtents> frame_;
  int framedFrames_ = 0;
  bool settled_ = false;
};

// Environment variables read while the video starts or the window's renderer is made: SDL
// takes the window's class from the environment only, Mesa's software rasteriser its number of
// threads. Each is set for that time where the user has not set it, and taken away again
// afterwards, so that programs the game starts do not inherit it.
class EnvironmentDefaults {
 public:
  EnvironmentDefaults(std::initializer_list<std::pair<const char*, std::string>> defaults) {
    for (const auto& [variable, value] : defaults) {
      if (value.empty() || std::getenv(variable) != nullptr) continue;
      if (::setenv(variable, value.c_str(), 0) == 0) set_.push_back(variable);
    }
  }
  ~EnvironmentDefaults() {
    for (const char* variable : set_) ::unsetenv(variable);
  }
  EnvironmentDefaults(const EnvironmentDefaults&) = delete;
  EnvironmentDefaults& operator=(const EnvironmentDefaults&) = delete;

 private:
  std::vector<const char*> set_;
};

// Starts SDL's video under the window class name (read as the video starts).
bool startVideo(const std::string& className) {
  const EnvironmentDefaults named{{"SDL_VIDEO_X11_WMCLASS", className},
                                  {"SDL_VIDEO_WAYLAND_WMCLASS", className}};
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// Threads of Mesa's software rasteriser (llvmpipe, the GL of a machine without a GPU driver):
// by default one a core, and every one of them is woken for each batch of drawing however small
// (a hint button's shake redraws a few of its 64-pixel tiles, 30 times a second), which costs
// more than the drawing. Four draw a whole frame of the window in a few milliseconds. GPU
// drivers do not read it.
constexpr const char* kSoftwareRasteriserThreads = "4";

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

}  // namespace

// One open window with its renderer: runs frames and paces them at 30 a second.
class WindowRun {
 public:
  WindowRun(WindowPtr window, std::unique_ptr<Renderer> renderer, Size content, WindowClock* clock,
            const Opening& opening)
      : window_(std::move(window)),
        renderer_(std::move(renderer)),
        content_(content),
        shake_(window_.get()),
        placement_(window_.get(), opening, content) {
    if (clock) {
      events_.onSuspend = [clock] { clock->pause(); };
      events_.onResume = [clock] { clock->resume(); };
    }
    renderer_->setKeepAspect(true);
    windowed_.x = opening.box.x;
    windowed_.y = opening.box.y;
    windowed_.width = opening.box.width;
    windowed_.height = opening.box.height;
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
    if (!full && placement_.settled()) rememberWindowedPlace();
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
    kept.frame = placement_.frame();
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
            {"frame", frameJson()},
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
    const auto at = planFrame();
    const std::int64_t now = loop().clock().millis();
    if (!at || *at > now) {
      auto waitMs = at ? std::min<std::int64_t>(*at - now, 60'000) : -1;
      // A held direction on a pad repeats without any event to wake for.
      if (gamepads().holding())
        waitMs = waitMs < 0 ? Gamepads::kRepeatMs : std::min(waitMs, Gamepads::kRepeatMs);
      if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs))) handle(event);
    }
    while (SDL_PollEvent(&event)) handle(event);
    gamepads().repeat(loop().clock().millis());
    if (loop().quitRequested()) return false;
    planFrame();  // what came meanwhile may bring the frame forward
    if (pace_.due(loop().clock().millis())) drawFrame([] { loop().tick(); });
    return !loop().quitRequested();
  }

  // One frame of a script: the window's events, then (unless minimised) `advance` moves the
  // clock and the frame is drawn and shown when it changed. Waits out the rest of the frame's
  // time, so that a watcher sees the script at the game's pace; false once quit.
  bool frame(const std::function<void()>& advance) {
    const std::uint32_t frameStart = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    gamepads().repeat(loop().clock().millis());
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

  // When the next frame of the player's run falls (window_pace.h); nothing while it may sleep
  // until an event.
  std::optional<std::int64_t> planFrame() {
    if (events_.suspended()) {  // a minimised window draws nothing
      pace_.forget();
      return std::nullopt;
    }
    const std::int64_t now = loop().clock().millis();
    auto due = loop().nextDueMs();
    if (shake_.shaking() || vibration().shakeOffset(now)) due = now;
    // Textures of what went off screen are released by a frame.
    if (const auto release = renderer_->nextTextureReleaseMs()) {
      due = due ? std::min(*due, *release) : *release;
    }
    if (!placement_.settled()) due = now;  // frames watch for the window manager's frame
    return pace_.plan(now, due, eventsWaiting_);
  }

  void drawFrame(const std::function<void()>& advance) {
    advance();
    pace_.framed(loop().clock().millis());
    eventsWaiting_ = false;
    screen().drawFrame();
    if (renderer_->present() && onPresent_) onPresent_(inputWaiting_);
    if (renderer_->lastDamage().kind != Damage::Kind::None) inputWaiting_ = false;
    shake_.apply(loop().clock().millis());
    if (placement_.settle() && !isFullscreen(window_.get()) && !shake_.shaking()) {
      rememberWindowedPlace();
    }
  }

  Json frameJson() const {
    const auto& frame = placement_.frame();
    if (!frame) return nullptr;
    return {{"left", frame->left},
            {"right", frame->right},
            {"top", frame->top},
            {"bottom", frame->bottom}};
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
  Placement placement_;
  FramePace pace_;
  bool eventsWaiting_ = false;  // events came in since the last frame
  bool inputWaiting_ = false;   // input came in that no shown frame has followed yet
  std::function<void(bool)> onPresent_;

 public:
  void setOnPresent(std::function<void(bool)> fn) { onPresent_ = std::move(fn); }
};

WindowBackend::WindowBackend(WindowOptions options) : options_(std::move(options)) {}

WindowBackend::~WindowBackend() {
  if (run_ || sdlOpen_) close();
}

std::optional<std::string> WindowBackend::open(bool scripted) {
  if (!startVideo(options_.appId)) return std::string("cannot open a window: ") + SDL_GetError();
  // Pads are a bonus: a machine without the controller interface plays on without them.
  gamepads().start();
  sdlOpen_ = true;
  WindowClock* clock = nullptr;
  if (scripted) {
    startEngine(std::make_unique<ManualClock>());
  } else {
    auto real = std::make_unique<WindowClock>();
    clock = real.get();  // owned by the loop for the whole run
    startEngine(std::move(real));
  }
  const Size content = displayConfig().content();
  const auto remembered = rememberedPlace();
  const Opening opening = openingFor(remembered, content);
  WindowPtr window;
  std::unique_ptr<Renderer> renderer;
  {
    const EnvironmentDefaults rasteriser{{"LP_NUM_THREADS", kSoftwareRasteriserThreads}};
    // Opened at the frame's corner: that is where a window manager puts the position asked for.
    window.reset(SDL_CreateWindow(
        "wordpic", opening.box.x - opening.frame.left, opening.box.y - opening.frame.top,
        opening.box.width, opening.box.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    renderer = window ? Renderer::forWindow(window.get()) : nullptr;
  }
  if (!renderer) {
    std::string problem = std::string("cannot open a window: ") + SDL_GetError();
    window.reset();
    SDL_Quit();
    sdlOpen_ = false;
    return problem;
  }
  renderer->setContentSize(content);
  screen().attach(renderer.get());
  SDL_StartTextInput();
  shown_ = window.get();
  run_ =
      std::make_unique<WindowRun>(std::move(window), std::move(renderer), content, clock, opening);
  if (remembered && remembered->fullscreen) run_->toggleFullscreen();
  return std::nullopt;
}

void WindowBackend::started() {
  SDL_SetWindowTitle(shown_, options_.title ? options_.title().c_str() : "wordpic");
  setIcon(shown_, options_.icon);
}

int WindowBackend::play() {
  run_->setOnPresent(options_.onPresent);
  while (run_->restingStep()) {
  }
  return 0;
}

bool WindowBackend::frames(std::int64_t ms) {
  return run_->frames(ms);
}

void WindowBackend::close() {
  if (run_) {
    SDL_StopTextInput();
    screen().attach(nullptr);
    std::error_code error;
    if (!files().writeAtomic(kWindowPlaceFile, Folder::Documents, encodeWindowPlace(run_->place()),
                             &error)) {
      warn("window: cannot remember the window's place in " + std::string(kWindowPlaceFile) + ": " +
           error.message());
    }
    run_.reset();
  }
  // The window ends the run: shut all of SDL down (its desktop-bus connection included).
  if (sdlOpen_) SDL_Quit();
  sdlOpen_ = false;
  shown_ = nullptr;
}

int runWindow(const std::function<void()>& startApp, const WindowOptions& options) {
  WindowBackend window(options);
  return runBackend(window, {.start = [&] {
                      startApp();
                      return true;
                    }});
}

}  // namespace platform
