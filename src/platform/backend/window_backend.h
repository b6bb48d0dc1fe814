// The window backend: an SDL window on the desktop with the real clock. The default window is as
// tall as the desktop allows with the content area's aspect; it can be resized (the content is
// stretched to it, each axis by its own factor) and closes cleanly from its close button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Runs the window's frames for that many milliseconds of a manual clock, at the window's pace;
// false once the window has been closed.
using WindowFrames = std::function<bool(std::int64_t ms)>;

struct WindowOptions {
  std::string title = "wordpic";
  // When set, the run belongs to this function (a script to watch) instead of the player: the
  // clock is manual and moves only while the function runs frames; its result is the exit code.
  std::function<int(const WindowFrames& frames)> script;
};

// Opens the window, starts the engine (on the real clock, or a manual one for a script), calls
// startApp, and runs frames at 30 a second until the window is closed or the loop is asked to
// quit. Gives the process exit code (1 with a message on stderr when no window can be opened).
int runWindow(const std::function<void()>& startApp, const WindowOptions& options = {});

}  // namespace platform
