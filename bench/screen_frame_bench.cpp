// The cost of a screen's frame: the main menu and the guess screen with nothing moving, and the
// guess screen while its 14 keys and their letters pop, each against a bare SDL program that
// draws the same frame. The bare program is what the game's renderer handed SDL in real frames of
// the same screen (draw_record.h): the same bordered textures, rectangles, flips, opacity and
// blend modes, drawn with plain SDL calls by the same software renderer.
// Goals: at most 1.1 times the bare program with nothing moving, 1.5 times with the keys popping.
//
// The bare program draws every frame whole, so the game's frames are measured drawn whole too
// (the renderer's full-redraw mode: the listing of the draws included, as a frame that must be
// redrawn whole pays for it). The rows "FromDamage" show what the same frames cost as the game
// draws them, only where something changed; they have no goal, as no bare frame compares.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "draw_record.h"
#include "game_run.h"
#include "key_pops.h"
#include "platform/render/renderer.h"
#include "platform/tween.h"

namespace {

using bench::BareReplay;
using bench::DrawRecorder;
using bench::GameRun;
using bench::KeyPops;

// Long enough for a screen's entry animations (the guess screen's type hint and key pops).
constexpr std::int64_t kSettleMs = 4000;

enum class Case { MainMenuStill, GuessStill, GuessPops };

// One screen started for a case, with what its renderer drew recorded and a bare replay of it.
// Each case has a run of its own (one at a time: bench::held).
struct ScreenCase {
  Case kind;
  std::unique_ptr<GameRun> run;
  std::unique_ptr<KeyPops> pops;
  std::unique_ptr<DrawRecorder> recorder;
  std::unique_ptr<BareReplay> bare;
  std::size_t firstFrame = 0;  // the recorded frames the replay draws start here

  explicit ScreenCase(Case c) : kind(c) {
    run = std::make_unique<GameRun>(c == Case::MainMenuStill ? "scn_mainmenu" : "scn_guess",
                                    kSettleMs);
    if (!run->problem().empty()) return;
    run->renderer().setFullRedraw(true);
    recorder = std::make_unique<DrawRecorder>(run->renderer().sdl());
    // The first frame uploads every texture; the second is a frame like any other.
    recorder->beginFrame();
    run->stillFrame();
    recorder->beginFrame();
    run->stillFrame();
    firstFrame = 1;
    if (c == Case::GuessPops) {
      pops = std::make_unique<KeyPops>();
      pops->start();
      firstFrame = recorder->frames().size();
      while (!pops->ended()) {
        recorder->beginFrame();
        run->nextFrame();
      }
    }
    recorder->stop();
    const SDL_Point size = run->renderer().outputSize();
    bare = std::make_unique<BareReplay>(*recorder, size.x, size.y, firstFrame);
  }
  ~ScreenCase() {
    bare.reset();
    recorder.reset();
    pops.reset();
    run.reset();
  }
};

ScreenCase& screenCase(Case kind) {
  return bench::held<ScreenCase>("screen " + std::to_string(static_cast<int>(kind)),
                                 [kind] { return std::make_shared<ScreenCase>(kind); });
}

bool ready(benchmark::State& state, ScreenCase& c) {
  if (!c.run->problem().empty()) {
    state.SkipWithError(c.run->problem().c_str());
    return false;
  }
  if (c.recorder->missingTextures() > 0) {
    state.SkipWithError("a texture was uploaded before recording began");
    return false;
  }
  if (c.kind == Case::GuessPops && c.pops->found() == 0) {
    state.SkipWithError("no key on the guess screen");
    return false;
  }
  return true;
}

// Pixels (colour only: the output's opacity is never shown) where the bare program's first
// replayed frame differs from the game's frame drawn now. For a still screen they are the same
// frame, so any difference means the replay does not draw what the game draws.
double differingPixels(ScreenCase& c) {
  c.bare->drawFrame(0);
  platform::SurfacePtr game = c.run->renderer().capture();
  const SDL_Surface* bare = c.bare->surface();
  if (!game || game->w != bare->w || game->h != bare->h) return -1;
  double differing = 0;
  for (int y = 0; y < bare->h; ++y) {
    const auto* a = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(game->pixels) + y * game->pitch);
    const auto* b = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(bare->pixels) + y * bare->pitch);
    for (int x = 0; x < bare->w; ++x) differing += ((a[x] ^ b[x]) & 0xFFFFFF) != 0 ? 1 : 0;
  }
  return differing;
}

void bareSdl(benchmark::State& state, Case kind) {
  ScreenCase& c = screenCase(kind);
  if (!ready(state, c)) return;
  if (kind != Case::GuessPops) {
    c.run->stillFrame();
    state.counters["differing_pixels"] = differingPixels(c);
  }
  std::size_t frame = 0, draws = 0;
  for (auto _ : state) {
    draws += c.bare->drawCount(frame);
    c.bare->drawFrame(frame++);
    benchmark::DoNotOptimize(c.bare->surface()->pixels);
  }
  state.counters["draws_per_frame"] =
      static_cast<double>(draws) / static_cast<double>(state.iterations());
  state.counters["recorded_frames"] = static_cast<double>(c.bare->frameCount());
  state.counters["layer_draws_recorded"] = static_cast<double>(c.recorder->offscreenDraws());
}

void gameFrame(benchmark::State& state, Case kind, bool fromDamage) {
  ScreenCase& c = screenCase(kind);
  if (!ready(state, c)) return;
  platform::Renderer& renderer = c.run->renderer();
  renderer.setFullRedraw(!fromDamage);
  const std::uint64_t uploads = renderer.uploads();
  for (auto _ : state) {
    if (kind == Case::GuessPops) {
      if (c.pops->ended()) c.pops->start();
      c.run->nextFrame();
    } else {
      c.run->stillFrame();
    }
    benchmark::DoNotOptimize(&renderer);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["uploads_per_frame"] = static_cast<double>(renderer.uploads() - uploads) / frames;
  state.counters["tweens_running"] = static_cast<double>(platform::tweens().runningCount());
  renderer.setFullRedraw(true);
}

void gameFrameWhole(benchmark::State& state, Case kind) {
  gameFrame(state, kind, false);
}

void gameFrameFromDamage(benchmark::State& state, Case kind) {
  gameFrame(state, kind, true);
}

// The frame goals sit near their limit: each figure is the median of repetitions.
constexpr int kRepetitions = 5;

BENCHMARK_CAPTURE(bareSdl, main_menu, Case::MainMenuStill)
    ->Name("ScreenMainMenu/BaselineBareSdl")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameFrameWhole, main_menu, Case::MainMenuStill)
    ->Name("ScreenMainMenu/StillFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameFrameFromDamage, main_menu, Case::MainMenuStill)
    ->Name("ScreenMainMenu/StillFrameFromDamage")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bareSdl, guess, Case::GuessStill)
    ->Name("ScreenGuess/BaselineBareSdl")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameFrameWhole, guess, Case::GuessStill)
    ->Name("ScreenGuess/StillFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameFrameFromDamage, guess, Case::GuessStill)
    ->Name("ScreenGuess/StillFrameFromDamage")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bareSdl, guess_pops, Case::GuessPops)
    ->Name("ScreenGuessKeyPops/BaselineBareSdl")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameFrameWhole, guess_pops, Case::GuessPops)
    ->Name("ScreenGuessKeyPops/PoppingFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gameFrameFromDamage, guess_pops, Case::GuessPops)
    ->Name("ScreenGuessKeyPops/PoppingFrameFromDamage")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
