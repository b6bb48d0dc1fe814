// The window backend: an SDL window on the desktop with the real clock. The default window is as
// tall as the desktop allows with the content area's aspect; it can be resized and made desktop
// fullscreen (F11, Alt+Enter), the content always kept at its aspect and centred over the
// backdrop. Its size, position and fullscreen state are remembered in "window.json" of the
// documents folder (window_place.h) and restored on the next run. It closes cleanly from its
// close button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/backend.h"

struct SDL_Window;

namespace platform {

struct WindowOptions {
  // The window's title, asked once the application has started (it names the game).
  std::function<std::string()> title = [] { return std::string("wordpic"); };
  // The application's name on the desktop: the window's class (WM_CLASS on X11, the app id on
  // Wayland), which docks and menus match with the application's desktop entry; empty keeps
  // SDL's own.
  std::string appId;
  // The resource file of the window's icon (a PNG); none when the resources have no such file.
  std::string icon = "icon.png";
  // Called after each frame shown in the player's run, with whether input came in since the
  // last shown frame that changed (benchmarks time input to the screen with it).
  std::function<void(bool afterInput)> onPresent;
};

class WindowRun;

// The window as a backend (backend.h). The player's run (play) is on the real clock and runs
// frames on the loop's 30 fps grid until the window is closed or the loop is asked to quit; it
// rests between events while nothing is due: no frame is drawn, shown or even ticked then. A
// script's run (frames) is on a manual clock, at the window's frame pace, so a watcher sees it.
class WindowBackend : public Backend {
 public:
  explicit WindowBackend(WindowOptions options = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  std::optional<std::string> open(bool scripted) override;
  void started() override;
  void close() override;
  int play() override;
  bool frames(std::int64_t ms) override;

 private:
  WindowOptions options_;
  std::unique_ptr<WindowRun> run_;
  SDL_Window* shown_ = nullptr;
  bool sdlOpen_ = false;
};

// A player's run in a window (runBackend on a WindowBackend): startApp is called once the engine
// runs. Gives the process exit code (1 with a message on stderr when no window can be opened).
int runWindow(const std::function<void()>& startApp, const WindowOptions& options = {});

}  // namespace platform
