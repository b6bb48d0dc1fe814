// The browser backend: the game in a page, drawn on its canvas. Frames come from the browser's
// own animation frames (emscripten_set_main_loop), so nothing blocks the page; the canvas fills
// the page and the content keeps its aspect, centred over the backdrop, following the page's
// size; mouse and touch map through it, and keys are read as in the window. The clock is real
// time that stands still while the page is hidden; scripts run through the page's
// `window.wordpic.run(text)` (browser_script.h) move it forward on their own `wait`s.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct BrowserOptions {
  // The page's title, asked once the application has started (it names the game).
  std::function<std::string()> title = [] { return std::string("wordpic"); };
};

// Starts the engine on the browser's clock, calls startApp and hands the frames to the browser.
// Does not return while the page lives (the browser owns the loop from here); gives 1 with a
// message when the canvas cannot be drawn on.
int runBrowser(const std::function<void()>& startApp, const BrowserOptions& options = {});

}  // namespace platform
