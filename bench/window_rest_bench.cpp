// The window at rest and under the player's keys, as whole processes in real X windows (run
// under xvfb-run, as bench/run does), played by bench/window_play:
//
// Rest: the process's CPU time (all its threads, the GL driver's among them) over 10 s of a
// still main menu and of a still guess screen, against a bare SDL window presenting the same
// frame (the main menu's, as the game draws it, at the size of the game's window) 30 times a
// second for as long: each frame a clear, an opaque copy at one texel a pixel, and the present.
// Goals: at most 0.05 times, and at most 1% of one core.
// Key press: from Backspace put in the event queue to the present of the frame that shows its
// letter taken back, after 5 s without input, against the same while a wrong full grid shakes.
// Goal: at most 1.2 times.
//
// Each is one run of about a minute, so Google Benchmark's time means nothing here: the figures
// are the counters (CPU in milliseconds, the share of a core in per cent, key presses in
// milliseconds, medians of their presses).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "game_run.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

constexpr double kRestMs = 10000;

// This run's scratch folder, removed when the benchmarks end.
fs::path scratch() {
  struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("wordpic-bench-rest-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Runs the program on the X display and reads its "name value" lines; empty when it failed.
std::map<std::string, double> figuresOf(const std::vector<std::string>& args,
                                        std::string& problem) {
  const fs::path out = scratch() / "figures.txt";
  bench::ChildOptions options;
  options.output = out;
  options.window = true;
  const bench::ChildFigures run = bench::runChild(args, options);
  if (run.exitStatus != 0) {
    problem = args[0] + " " + args[1] + ": exit status " + std::to_string(run.exitStatus);
    return {};
  }
  std::map<std::string, double> figures;
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    const auto space = line.rfind(' ');
    if (space == std::string::npos) continue;
    if (line.rfind("thread ", 0) == 0) {
      // What each thread spent of the still guess screen's CPU: the profile of a rest.
      std::fprintf(stderr, "%s: %s ms\n", args[1].c_str(), line.c_str());
      continue;
    }
    figures[line.substr(0, space)] = std::stod(line.substr(space + 1));
  }
  return figures;
}

bool haveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") != nullptr) return true;
  state.SkipWithError("needs an X display: run it under xvfb-run (bench/run does)");
  return false;
}

// The main menu as the game draws it, for the bare window to present.
fs::path mainMenuPicture(std::string& problem) {
  const fs::path picture = scratch() / "menu.png";
  if (fs::exists(picture)) return picture;
  const fs::path script = scratch() / "menu.script";
  platform::Files::writePath(script, "wait 4000\nscreenshot " + picture.string() + "\n");
  const fs::path home = scratch() / "shot-home";
  bench::freshHome(home);
  std::vector<std::string> args{WORDPIC_BINARY, "--headless", "--res",
                                (bench::sourceDir() / "res").string()};
  for (const auto& arg : bench::homeArgs(home)) args.push_back(arg);
  args.push_back("--script");
  args.push_back(script.string());
  if (bench::runChild(args).exitStatus != 0 || !fs::exists(picture)) {
    problem = "no picture of the main menu";
  }
  return picture;
}

void bareWindow(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  std::string problem;
  const fs::path picture = mainMenuPicture(problem);
  std::map<std::string, double> figures;
  for (auto _ : state) {
    if (problem.empty())
      figures = figuresOf({WORDPIC_WINDOW_PLAY, "bare", picture.string()}, problem);
  }
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  state.counters["cpu_ms"] = figures["cpu_ms"];
  state.counters["core_pct"] = figures["cpu_ms"] / kRestMs * 100;
  state.counters["frames"] = figures["frames"];
}

void gameWindow(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const fs::path home = scratch() / "home";
  std::string problem;
  std::map<std::string, double> figures;
  for (auto _ : state) {
    bench::freshHome(home);
    std::vector<std::string> args{WORDPIC_WINDOW_PLAY, "game", "--res",
                                  (bench::sourceDir() / "res").string()};
    for (const auto& arg : bench::homeArgs(home)) args.push_back(arg);
    figures = figuresOf(args, problem);
  }
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (const auto& [name, value] : figures) state.counters[name] = value;
  state.counters["menu_core_pct"] = figures["menu_cpu_ms"] / kRestMs * 100;
  state.counters["guess_core_pct"] = figures["guess_cpu_ms"] / kRestMs * 100;
}

BENCHMARK(bareWindow)
    ->Name("WindowRest/BaselineBarePresenting")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(gameWindow)->Name("WindowRest/Game")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
