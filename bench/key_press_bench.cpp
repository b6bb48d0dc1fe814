// The cost of a key press on the guess screen: from the press to the redrawn frame, storing the
// hint state included, against one atomic replace of the game's own settings file (temporary
// file, flush, rename: what a changed save costs). Goal: at most 2 times that. A press that
// changes nothing (a key pressed while the grid is full) must write no file at all: its
// files_written counter counts the documents folder's files that changed.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "app/game_script_commands.h"
#include "common/mgr_settings.h"
#include "game_run.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using bench::GameRun;

constexpr std::int64_t kSettleMs = 4000;

GameRun& guessScreen() {
  return bench::held<GameRun>("key press",
                              [] { return std::make_shared<GameRun>("scn_guess", kSettleMs); });
}

void baselineAtomicReplace(benchmark::State& state) {
  GameRun& run = guessScreen();
  if (!run.problem().empty()) {
    state.SkipWithError(run.problem().c_str());
    return;
  }
  const std::string text = mgr_settings().encodedText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        platform::files().writeAtomic("bare.jsn", platform::Folder::Documents, text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Every file of a folder with what tells a rewrite: its inode (an atomic replace makes a new
// one), size and change time.
std::map<std::string, std::tuple<ino_t, off_t, std::int64_t>> folderState(const fs::path& folder) {
  std::map<std::string, std::tuple<ino_t, off_t, std::int64_t>> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    files[it->path().string()] = {
        st.st_ino, st.st_size, std::int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec};
  }
  return files;
}

std::size_t changedFiles(const std::map<std::string, std::tuple<ino_t, off_t, std::int64_t>>& a,
                         const std::map<std::string, std::tuple<ino_t, off_t, std::int64_t>>& b) {
  std::size_t changed = 0;
  for (const auto& [name, state] : b) {
    const auto it = a.find(name);
    if (it == a.end() || it->second != state) ++changed;
  }
  return changed;
}

GameRun& fullGrid() {
  return bench::held<GameRun>("full grid", [] {
    auto run = std::make_shared<GameRun>("scn_guess", kSettleMs);
    if (run->problem().empty()) {
      app::solveWrong(run->driver());
      run->driver().wait(kSettleMs);  // the wrong answer's shake ends
    }
    return run;
  });
}

// A key pressed while the grid is full: nothing changes, so nothing may be written.
void unchangedPressGridFull(benchmark::State& state) {
  GameRun& run = fullGrid();
  if (!run.problem().empty()) {
    state.SkipWithError(run.problem().c_str());
    return;
  }
  // The first key still on the pad.
  std::string key;
  for (int k = 1; k <= 14 && key.empty(); ++k) {
    if (platform::Driver::findVisible("btn_key" + std::to_string(k))) {
      key = "btn_key" + std::to_string(k);
    }
  }
  if (key.empty()) {
    state.SkipWithError("no key left on the pad");
    return;
  }
  const auto before = folderState(run.documents());
  for (auto _ : state) {
    if (auto pressed = run.driver().tap(key); !pressed.ok()) {
      state.SkipWithError(pressed.error.c_str());
      break;
    }
    run.nextFrame();
  }
  state.counters["files_written"] =
      static_cast<double>(changedFiles(before, folderState(run.documents())));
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

BENCHMARK(baselineAtomicReplace)
    ->Name("KeyPress/BaselineAtomicReplace")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(unchangedSave)->Name("KeyPress/UnchangedSave")->Unit(benchmark::kMicrosecond);
BENCHMARK(keyToFrame)->Name("KeyPress/KeyToFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(unchangedPressGridFull)
    ->Name("KeyPress/UnchangedPressGridFull")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
