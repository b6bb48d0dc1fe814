// The cost of a key press on the guess screen: from the press to the redrawn frame, storing the
// hint state included. The screen stores the hint state on every press, unchanged, so the
// baseline is the settings benchmark's (settings_save_bench.cpp) bare write of the settings,
// here of the game's own settings in its documents folder; the unchanged save is shown too.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/mgr_settings.h"
#include "game_run.h"
#include "platform/files.h"

namespace {

using bench::GameRun;

constexpr std::int64_t kSettleMs = 4000;

GameRun& guessScreen() {
  return bench::held<GameRun>("key press",
                              [] { return std::make_shared<GameRun>("scn_guess", kSettleMs); });
}

void baselineBareWrite(benchmark::State& state) {
  GameRun& run = guessScreen();
  if (!run.problem().empty()) {
    state.SkipWithError(run.problem().c_str());
    return;
  }
  const std::string text = mgr_settings().encodedText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        platform::files().write("bare.jsn", platform::Folder::Documents, text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void unchangedSave(benchmark::State& state) {
  GameRun& run = guessScreen();
  if (!run.problem().empty()) {
    state.SkipWithError(run.problem().c_str());
    return;
  }
  const Json same = mgr_settings().get("roundData");
  for (auto _ : state) benchmark::DoNotOptimize(mgr_settings().set("roundData", same));
}

// Each press is taken back (the letter's cell pressed) outside the timing, so that every timed
// press finds the same screen.
void keyToFrame(benchmark::State& state) {
  GameRun& run = guessScreen();
  if (!run.problem().empty()) {
    state.SkipWithError(run.problem().c_str());
    return;
  }
  run.nextFrame();
  for (auto _ : state) {
    if (auto pressed = run.driver().tap("btn_key1"); !pressed.ok()) {
      state.SkipWithError(pressed.error.c_str());
      break;
    }
    run.nextFrame();
    state.PauseTiming();
    const auto back = run.driver().tap("btn_grid1");
    run.nextFrame();
    state.ResumeTiming();
    if (!back.ok()) {
      state.SkipWithError(back.error.c_str());
      break;
    }
  }
}

BENCHMARK(baselineBareWrite)->Name("KeyPress/BaselineBareWrite")->Unit(benchmark::kMicrosecond);
BENCHMARK(unchangedSave)->Name("KeyPress/UnchangedSave")->Unit(benchmark::kMicrosecond);
BENCHMARK(keyToFrame)->Name("KeyPress/KeyToFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
