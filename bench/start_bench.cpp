// The cost of starting and ending: the real binary, headless on the shipped game with fresh
// documents and caches folders, writes the main menu's first frame as PNG and exits, against a bare
// SDL program (bare_start/) that loads a font and a picture, draws them and writes its first frame
// as PNG. The bare program's picture is the game's own first frame (taken once beforehand), so both
// encode the same pixels: how long PNG takes depends on what the frame shows. Both write the
// frame to a file watched for its closing, so one run gives its start (spawn to the frame written),
// its exit (frame written to the process's end) and its peak resident memory up to the frame.
// Goals: start and exit at most 1.2 times the bare program's, peak memory at most 1.5 times.
//
// Each figure is the median of the runs (the time Google Benchmark prints is the mean of the
// game's runs).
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

constexpr int kRuns = 21;  // pairs of runs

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

// The figures of one program's runs, as medians.
struct Runs {
  std::vector<double> start, exit, rss;
  bool add(const bench::ChildFigures& f) {
    if (f.exitStatus != 0) return false;
    start.push_back(f.frameMs);
    exit.push_back(f.exitMs);
    if (f.peakRssMiB > 0) rss.push_back(f.peakRssMiB);  // 0: it had ended before it was read
    return true;
  }
  void report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "start_ms"] = bench::median(start);
    state.counters[prefix + "exit_ms"] = bench::median(exit);
    state.counters[prefix + "peak_rss_mib"] = bench::median(rss);
  }
};

// The game and the bare program run in pairs, in turns (which one goes first alternates), so that
// what else the machine does at the time weighs on both alike: the two figures of a ratio are
// measured side by side, not seconds apart.
void gameAgainstBare(benchmark::State& state) {
  const fs::path res = bench::sourceDir() / "res";
  const std::vector<std::string> bare{WORDPIC_BARE_START,
                                      (res / "fonts" / "DejaVuSans-Bold.ttf").string(),
                                      workspace().menu.string(), workspace().frame.string()};
  const std::vector<std::string> game = workspace().gameArgs("first-frame.script");
  Runs bareRuns, gameRuns;
  bool gameFirst = false;
  for (auto _ : state) {
    double wallMs = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool isGame = (turn == 0) == gameFirst;
      if (isGame) bench::freshHome(workspace().home);  // every start is a first start
      const bench::ChildFigures f =
          bench::runChild(isGame ? game : bare, {.frameFile = workspace().frame});
      if (!(isGame ? gameRuns : bareRuns).add(f)) {
        state.SkipWithError(isGame ? "the game failed" : "the bare program failed");
        return;
      }
      if (isGame) wallMs = f.wallMs;
    }
    gameFirst = !gameFirst;
    state.SetIterationTime(wallMs / 1e3);
  }
  gameRuns.report(state, "");
  bareRuns.report(state, "bare_");
}

BENCHMARK(gameAgainstBare)
    ->Name("Start/WordpicMainMenuAgainstBareSdl")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRuns);

}  // namespace
