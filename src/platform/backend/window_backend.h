// The window backend: an SDL window on the desktop with the real clock. The default window is as
// tall as the desktop allows with the content area's aspect; it can be resized and made desktop
// fullscreen (F11, Alt+Enter), the content always kept at its aspect and centred over the
// backdrop. Its size, position and fullscreen state are remembered in "window.json" of the
// documents folder (window_place.h) and restored on the next run. It closes cleanly from its
// close button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Runs the window's frames for that many milliseconds of a manual clock, at the window's pace;
// false once the window has been closed.
using WindowFrames = std::function<bool(std::int64_t ms)>;

struct WindowOptions {
  // The window's title, asked once the application has started (it names the game).
  std::function<std::string()> title = [] { return std::string("wordpic"); };
  // The application's name on the desktop: the window's class (WM_CLASS on X11, the app id on
  // Wayland), which docks and menus match with the application's desktop entry; empty keeps
  // SDL's own.
  std::string appId;
  // The resource file of the window's icon (a PNG); none when the resources have no such file.
  std::string icon = "icon.png";
  // When set, the run belongs to this function (a script to watch) instead of the player: the
  // clock is manual and moves only while the function runs frames; its result is the exit code.
  std::function<int(const WindowFrames& frames)> script;
  // Called after each frame shown in the player's run, with whether input came in since the
  // last shown frame that changed (benchmarks time input to the screen with it).
  std::function<void(bool afterInput)> onPresent;
};

// Opens the window, starts the engine (on the real clock, or a manual one for a script), calls
// startApp, and runs frames on the loop's 30 fps grid until the window is closed or the loop is
// asked to quit. The player's run rests between events while nothing is due: no frame is drawn,
// shown or even ticked then. Gives the process exit code (1 with a message on stderr when no window
// can be opened).
int runWindow(const std::function<void()>& startApp, const WindowOptions& options = {});

}  // namespace platform
