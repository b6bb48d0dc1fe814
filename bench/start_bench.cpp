// The cost of starting and ending: the real binary, headless on the shipped game with a fresh
// documents folder, writes the main menu's first frame as PNG and exits, against a bare SDL
// program (bare_start/) that loads a font and a picture, draws them and writes its first frame as
// PNG. The bare program's picture is the game's own first frame (taken once beforehand), so both
// encode the same pixels: how long PNG takes depends on what the frame shows. Both write the
// frame into a named pipe, so one run gives its start (spawn to the frame written), its exit
// (frame written to the process's end) and its peak resident memory up to the frame.
// Goals: start and exit at most 1.2 times the bare program's, peak memory at most 1.5 times.
//
// Each figure is the median of the runs (the time Google Benchmark prints is their mean).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_run.h"
#include "game_run.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 15;

// A temporary folder of the benchmark's own, with the script file.
struct Workspace {
  fs::path root = fs::temp_directory_path() / ("wordpic-bench-start-" + std::to_string(::getpid()));
  fs::path frame = root / "first.png";
  fs::path menu = root / "menu.png";  // the game's first frame, the bare program's picture
  fs::path home = root / "home";
  Workspace() {
    fs::create_directories(root);
    // One loop frame first (the clock runs at 30 frames a second), as a window runs one before it
    // draws its first frame.
    platform::Files::writePath(root / "first-frame.script",
                               "wait 34\nscreenshot " + frame.string() + "\n");
    platform::Files::writePath(root / "menu.script", "wait 34\nscreenshot " + menu.string() + "\n");
    bench::freshHome(home);
    bench::runChild(gameArgs("menu.script"));
  }
  std::vector<std::string> gameArgs(const std::string& script) const {
    std::vector<std::string> args{WORDPIC_BINARY, "--headless", "--res",
                                  (bench::sourceDir() / "res").string()};
    for (auto& arg : bench::homeArgs(home)) args.push_back(std::move(arg));
    args.push_back("--script");
    args.push_back((root / script).string());
    return args;
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Workspace& workspace() {
  static Workspace instance;
  return instance;
}

void measure(benchmark::State& state, const std::vector<std::string>& args,
             const fs::path* freshHome) {
  std::vector<double> start, exit, rss;
  for (auto _ : state) {
    if (freshHome) bench::freshHome(*freshHome);  // every start is a first start
    const bench::ChildFigures f = bench::runChild(args, {.frameFifo = workspace().frame});
    if (f.exitStatus != 0) {
      state.SkipWithError("the program failed");
      return;
    }
    start.push_back(f.frameMs);
    exit.push_back(f.exitMs);
    if (f.peakRssMiB > 0) rss.push_back(f.peakRssMiB);  // 0: it had ended before it was read
    state.SetIterationTime(f.wallMs / 1e3);
  }
  state.counters["start_ms"] = bench::median(start);
  state.counters["exit_ms"] = bench::median(exit);
  state.counters["peak_rss_mib"] = bench::median(rss);
}

void bareStart(benchmark::State& state) {
  const fs::path res = bench::sourceDir() / "res";
  measure(state,
          {WORDPIC_BARE_START, (res / "fonts" / "DejaVuSans-Bold.ttf").string(),
           workspace().menu.string(), workspace().frame.string()},
          nullptr);
}

void gameStart(benchmark::State& state) {
  measure(state, workspace().gameArgs("first-frame.script"), &workspace().home);
}

BENCHMARK(bareStart)
    ->Name("Start/BaselineBareSdl")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRuns);
BENCHMARK(gameStart)
    ->Name("Start/WordpicMainMenu")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRuns);

}  // namespace
