// The browser backend: the game in a page, drawn on its canvas. Frames come from the browser's
// own animation frames (emscripten_set_main_loop), so nothing blocks the page; the canvas fills
// the page and the content keeps its aspect, centred over the backdrop, following the page's
// size; mouse and touch map through it, and keys are read as in the window. The clock is real
// time that stands still while the page is hidden; scripts run through the page's
// `window.wordpic.run(text)` (browser_script.h) move it forward on their own `wait`s.
#pragma once

#include <functional>
#include <string>

#include "platform/backend/backend.h"

struct SDL_Window;

namespace platform {

struct BrowserOptions {
  // The page's title, asked once the application has started (it names the game).
  std::function<std::string()> title = [] { return std::string("wordpic"); };
};

// The page as a backend (backend.h). Its player's run hands the frames to the browser and does
// not return while the page lives (the browser owns the loop from there).
class BrowserBackend : public Backend {
 public:
  explicit BrowserBackend(BrowserOptions options = {});

  std::optional<std::string> open(bool scripted) override;
  void started() override;
  void close() override;
  int play() override;
  bool frames(std::int64_t ms) override;

 private:
  BrowserOptions options_;
  SDL_Window* window_ = nullptr;
};

}  // namespace platform
