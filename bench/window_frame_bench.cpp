// The window backend's cost of a frame, drawn and presented in a real X window (run under
// xvfb-run, as bench/run does) by the game's window renderer, against a bare loop that presents
// the same recorded draws (draw_record.h, the frames drawn whole) with the same textures in a
// window of its own, through a renderer made with the same flags. The figure is CPU time per frame
// (this process's, the GL driver's threads included; the X server's own work is not counted).
// The main menu with nothing moving (the game's window then draws and shows nothing), and the
// guess screen with its keys popping (key_pops.h; the game draws what moved into its frame
// texture and copies that to the window). Goal for the motion: at most 1.1 times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "draw_record.h"
#include "game_run.h"
#include "key_pops.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace {

using bench::BareReplay;
using bench::DrawRecorder;
using bench::GameRun;
using bench::KeyPops;

enum class Case { MainMenuStill, GuessPops };

constexpr std::int64_t kSettleMs = 4000;
// A desktop's window for the 640 × 1136 content: its height fits a 1080 pixel screen.
constexpr int kWindowHeight = 1000;

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

WindowPtr openWindow(const char* title, SDL_Point size) {
  return WindowPtr(SDL_CreateWindow(title, 0, 0, size.x, size.y, SDL_WINDOW_SHOWN));
}

struct WindowCase {
  Case kind;
  std::unique_ptr<GameRun> run;
  std::unique_ptr<KeyPops> pops;
  std::string problem;
  bool videoStarted = false;
  platform::Renderer* headless = nullptr;  // the run's own renderer, attached again at the end
  WindowPtr gameWindow, bareWindow;
  std::unique_ptr<platform::Renderer> gameRenderer;
  SDL_Renderer* bareRenderer = nullptr;
  std::unique_ptr<DrawRecorder> recorder;
  std::unique_ptr<BareReplay> bare;

  explicit WindowCase(Case c) : kind(c) {
    if (std::getenv("DISPLAY") == nullptr) {
      problem = "needs an X display: run it under xvfb-run (bench/run does)";
      return;
    }
    run = std::make_unique<GameRun>(c == Case::MainMenuStill ? "scn_mainmenu" : "scn_guess",
                                    kSettleMs);
    if (!run->problem().empty()) {
      problem = run->problem();
      return;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      problem = std::string("no X video: ") + SDL_GetError();
      return;
    }
    videoStarted = true;
    const platform::Size content = run->renderer().contentSize();
    const SDL_Point size{static_cast<int>(kWindowHeight * content.width / content.height),
                         kWindowHeight};
    gameWindow = openWindow("wordpic", size);
    bareWindow = openWindow("bare", size);
    // No vsync for either, so the figure is the drawing's and not the wait for the screen.
    gameRenderer = gameWindow ? platform::Renderer::forWindow(gameWindow.get(), false) : nullptr;
    if (!gameRenderer || !bareWindow) {
      problem = std::string("cannot open the windows: ") + SDL_GetError();
      return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(gameRenderer->sdl(), &info);
    bareRenderer = SDL_CreateRenderer(bareWindow.get(), -1, info.flags);
    if (!bareRenderer) {
      problem = std::string("no bare renderer: ") + SDL_GetError();
      return;
    }
    gameRenderer->setContentSize(content);
    headless = &run->renderer();
    platform::screen().attach(gameRenderer.get());
    // Recorded drawn whole, straight onto the window: the draws of every frame.
    gameRenderer->setFullRedraw(true);
    recorder = std::make_unique<DrawRecorder>(gameRenderer->sdl());
    recorder->beginFrame();  // uploads every texture
    frame();
    recorder->beginFrame();
    frame();
    std::size_t first = 1;
    if (c == Case::GuessPops) {
      pops = std::make_unique<KeyPops>();
      if (pops->found() == 0) {
        problem = "no key on the guess screen";
        return;
      }
      pops->start();
      first = recorder->frames().size();
      while (!pops->ended()) {
        recorder->beginFrame();
        frame();
      }
    }
    recorder->stop();
    gameRenderer->setFullRedraw(false);
    bare = std::make_unique<BareReplay>(*recorder, bareRenderer, first);
  }

  void frame() {
    if (kind == Case::GuessPops) {
      if (pops && pops->ended()) pops->start();
      run->nextFrame();
    } else {
      run->stillFrame();
    }
    gameRenderer->present();
  }

  ~WindowCase() {
    bare.reset();
    recorder.reset();
    pops.reset();
    if (headless) platform::screen().attach(headless);
    gameRenderer.reset();
    if (bareRenderer) SDL_DestroyRenderer(bareRenderer);
    gameWindow.reset();
    bareWindow.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    run.reset();
  }
};

WindowCase& windowCase(Case kind) {
  return bench::held<WindowCase>("window " + std::to_string(static_cast<int>(kind)),
                                 [kind] { return std::make_shared<WindowCase>(kind); });
}

std::string rendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

void bareLoop(benchmark::State& state, Case kind) {
  WindowCase& c = windowCase(kind);
  if (!c.problem.empty()) {
    state.SkipWithError(c.problem.c_str());
    return;
  }
  std::size_t frame = 0;
  for (auto _ : state) c.bare->drawFrame(frame++);
  state.SetLabel(rendererName(c.bareRenderer));
}

void gameWindow(benchmark::State& state, Case kind) {
  WindowCase& c = windowCase(kind);
  if (!c.problem.empty()) {
    state.SkipWithError(c.problem.c_str());
    return;
  }
  const std::uint64_t uploads = c.gameRenderer->uploads();
  for (auto _ : state) c.frame();
  state.counters["uploads_per_frame"] = static_cast<double>(c.gameRenderer->uploads() - uploads) /
                                        static_cast<double>(state.iterations());
  state.SetLabel(rendererName(c.gameRenderer->sdl()));
}

// The X server and the GL driver's threads make single runs noisy: medians of seven.
BENCHMARK_CAPTURE(bareLoop, main_menu, Case::MainMenuStill)
    ->Name("WindowMainMenu/BaselineBareLoop")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameWindow, main_menu, Case::MainMenuStill)
    ->Name("WindowMainMenu/StillFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bareLoop, guess_pops, Case::GuessPops)
    ->Name("WindowGuessKeyPops/BaselineBareLoop")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameWindow, guess_pops, Case::GuessPops)
    ->Name("WindowGuessKeyPops/PoppingFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
