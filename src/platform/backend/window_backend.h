// The window backend: an SDL window on the desktop with the real clock. The default window is as
// tall as the desktop allows with the content area's aspect; it can be resized (the content is
// stretched to it, each axis by its own factor) and closes cleanly from its close button.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct WindowOptions {
  std::string title = "wordpic";
};

// Opens the window, starts the engine on the real clock, calls startApp, and runs frames at 30 a
// second until the window is closed or the loop is asked to quit. Gives the process exit code
// (1 with a message on stderr when no window can be opened).
int runWindow(const std::function<void()>& startApp, const WindowOptions& options = {});

}  // namespace platform
