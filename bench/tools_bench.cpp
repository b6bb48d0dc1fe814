// The command-line tools and start-up as whole processes, and how they scale.
//
// Check: `wordpic check res` against a bare program that decodes the same pictures, parses the
// same JSON files and opens the same fonts with the same libraries (bare_check/). Goal: at most
// 1.1 times.
// Rounds: `wordpic rounds --res res`, its wall time against its own CPU time: its documents
// folder is scratch, so waiting for the disk has no reason to be there (goal: at most 1.2
// times). Rounds100x: its time per round on a catalogue 100 times the sample's (catalogue.h)
// against a bare loop that builds the same round objects with nlohmann (bare_rounds/). Goal: at
// most 1.2 times. A round's time is what it adds: (T(100x) − T(10x)) / (rounds(100x) −
// rounds(10x)), of each program's medians over sizes run in turns. A process's start, the same
// at any size, drops out: wordpic's loads SDL's seventy libraries (~4 ms, a tenth of its run at
// 100x), which no round needs and the bare loop does not link.
// Scale*/Marginal: start-up (to the main menu), rounds and check on catalogues 10, 100 and 1000
// times the sample's, run in turns (10x, 100x, 1000x, then 100x, 1000x, 10x, ...) so that the
// machine's drift falls on every size alike. The figure is the marginal cost, (T(1000x) −
// T(100x)) / (T(100x) − T(10x)) of the medians: the fixed start cost drops out, and linear growth
// gives 10. Goal: at most 10.
//
// Figures are medians of the runs (wall_ms, cpu_ms); the time Google Benchmark prints is the mean.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue.h"
#include "child_run.h"
#include "game_run.h"
#include "platform/files.h"
#include "platform/json.h"

namespace {

namespace fs = std::filesystem;

// Where the benchmarks' own folder goes: memory (/dev/shm) when there is such a folder. A start
// saves the settings once, flushed to disk: the same at every size, and a few milliseconds that
// vary with whatever else the disk is doing, which the scaling figures would only take as noise.
fs::path scratchParent() {
  const fs::path memory = "/dev/shm";
  std::error_code ec;
  if (::access(memory.c_str(), W_OK | X_OK) == 0 && fs::is_directory(memory, ec)) return memory;
  return fs::temp_directory_path();
}

// The benchmarks' own folder (a script, a home), removed when they end.
struct Scratch {
  fs::path root = scratchParent() / ("wordpic-bench-tools-" + std::to_string(::getpid()));
  Scratch() {
    fs::create_directories(root);
    platform::Files::writePath(root / "wait.script", "wait 1\n");
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

fs::path scratch() {
  static const Scratch folder;
  return folder.root;
}

// Runs the program once per iteration; `expectStatus` of -1 takes any normal exit.
void timeRuns(benchmark::State& state, const std::vector<std::string>& args, int expectStatus,
              const fs::path* freshHome = nullptr) {
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    if (freshHome) bench::freshHome(*freshHome);
    const bench::ChildFigures f = bench::runChild(args);
    if (f.exitStatus < 0 || (expectStatus >= 0 && f.exitStatus != expectStatus)) {
      state.SkipWithError(("exit status " + std::to_string(f.exitStatus)).c_str());
      return;
    }
    wall.push_back(f.wallMs);
    cpu.push_back(f.cpuMs);
    state.SetIterationTime(f.wallMs / 1e3);
  }
  state.counters["wall_ms"] = bench::median(wall);
  state.counters["cpu_ms"] = bench::median(cpu);
}

std::string res() {
  return (bench::sourceDir() / "res").string();
}

// The resource path of a scale: the generated folder in front of the shipped game.
std::vector<std::string> resourcePath(int scale) {
  if (scale <= 1) return {res()};
  return {bench::generatedCatalogue(scale).string(), res()};
}

void bareCheck(benchmark::State& state) {
  timeRuns(state, {WORDPIC_BARE_CHECK, res()}, 0);
}

std::vector<std::string> roundsArgs(int scale) {
  std::vector<std::string> args{WORDPIC_BINARY, "rounds"};
  for (const auto& folder : resourcePath(scale)) {
    args.push_back("--res");
    args.push_back(folder);
  }
  return args;
}

std::vector<std::string> checkArgs(int scale) {
  std::vector<std::string> args{WORDPIC_BINARY, "check"};
  for (const auto& folder : resourcePath(scale)) args.push_back(folder);
  return args;
}

std::vector<std::string> startArgs(int scale) {
  std::vector<std::string> args{WORDPIC_BINARY, "--headless"};
  for (const auto& folder : resourcePath(scale)) {
    args.push_back("--res");
    args.push_back(folder);
  }
  for (const auto& arg : bench::homeArgs(scratch() / "home")) args.push_back(arg);
  args.push_back("--script");
  args.push_back((scratch() / "wait.script").string());
  return args;
}

void checkTool(benchmark::State& state, int scale) {
  timeRuns(state, checkArgs(scale), 0);
}

void roundsTool(benchmark::State& state, int scale) {
  timeRuns(state, roundsArgs(scale), 0);
}

// The rounds of a scale's catalogue.
double roundCount(int scale) {
  const auto text =
      platform::Files::readPath(bench::generatedCatalogue(scale) / "dat" / "levels.jsn");
  const Json levels = text ? platform::parseJson(*text).value_or(Json()) : Json();
  double rounds = 0;
  for (const auto& [level, entries] : levels.items()) {
    if (entries.is_array()) rounds += static_cast<double>(entries.size());
  }
  return rounds;
}

std::vector<std::string> bareRoundsArgs(int scale) {
  return {WORDPIC_BARE_ROUNDS, (bench::generatedCatalogue(scale) / "dat" / "levels.jsn").string()};
}

// Both programs at 10x and 100x in turns, each turn starting one run further on, so that the
// machine's drift falls on all four alike; the figure is the time a round adds between the sizes.
void rounds100(benchmark::State& state) {
  constexpr int kSmall = 10, kLarge = 100;
  struct Run {
    bool bare;
    int scale;
  };
  constexpr Run kRuns[4] = {{true, kSmall}, {false, kSmall}, {true, kLarge}, {false, kLarge}};
  std::map<std::pair<bool, int>, std::vector<double>> wall;
  int turn = 0;
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      const Run run = kRuns[(i + turn) % 4];
      const bench::ChildFigures f =
          bench::runChild(run.bare ? bareRoundsArgs(run.scale) : roundsArgs(run.scale));
      if (f.exitStatus != 0) {
        state.SkipWithError(("exit status " + std::to_string(f.exitStatus)).c_str());
        return;
      }
      wall[{run.bare, run.scale}].push_back(f.wallMs);
    }
    ++turn;
  }
  const double added = roundCount(kLarge) - roundCount(kSmall);
  for (const bool bare : {false, true}) {
    const double small = bench::median(wall[{bare, kSmall}]);
    const double large = bench::median(wall[{bare, kLarge}]);
    const std::string who = bare ? "bare_" : "wordpic_";
    if (added > 0) state.counters[who + "round_us"] = (large - small) * 1e3 / added;
    state.counters[who + "100x_ms"] = large;  // start included
  }
  state.counters["rounds"] = roundCount(kLarge);
}

using ArgsOfScale = std::vector<std::string> (*)(int scale);

// The three sizes in turns, each turn starting one size further on.
void marginalCost(benchmark::State& state, ArgsOfScale argsOf, int turns, bool freshHome) {
  constexpr int kSizes[3] = {10, 100, 1000};
  std::map<int, std::vector<double>> wall;
  for (auto _ : state) {
    for (int turn = 0; turn < turns; ++turn) {
      for (int i = 0; i < 3; ++i) {
        const int scale = kSizes[(i + turn) % 3];
        if (freshHome) bench::freshHome(scratch() / "home");
        const bench::ChildFigures f = bench::runChild(argsOf(scale));
        if (f.exitStatus != 0) {
          state.SkipWithError(
              ("exit status " + std::to_string(f.exitStatus) + " at " + std::to_string(scale) + "x")
                  .c_str());
          return;
        }
        wall[scale].push_back(f.wallMs);
      }
    }
  }
  const double t10 = bench::median(wall[10]), t100 = bench::median(wall[100]),
               t1000 = bench::median(wall[1000]);
  state.counters["t10x_ms"] = t10;
  state.counters["t100x_ms"] = t100;
  state.counters["t1000x_ms"] = t1000;
  state.counters["marginal"] = t100 > t10 ? (t1000 - t100) / (t100 - t10) : 0;
  state.counters["turns"] = turns;
}

#define WORDPIC_TOOL_BENCH(fn, name, arg, runs) \
  BENCHMARK_CAPTURE(fn, name, arg)              \
      ->Name(name)                              \
      ->Unit(benchmark::kMillisecond)           \
      ->UseManualTime()                         \
      ->Iterations(runs)

BENCHMARK(bareCheck)
    ->Name("Check/BaselineBareCheck")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);
WORDPIC_TOOL_BENCH(checkTool, "Check/WordpicCheck", 1, 15);
WORDPIC_TOOL_BENCH(roundsTool, "Rounds/WordpicRounds", 1, 15);
BENCHMARK(rounds100)->Name("Rounds100x/InTurns")->Unit(benchmark::kMillisecond)->Iterations(9);

#define WORDPIC_MARGINAL_BENCH(name, argsOf, turns, fresh)    \
  BENCHMARK_CAPTURE(marginalCost, name, argsOf, turns, fresh) \
      ->Name(name)                                            \
      ->Unit(benchmark::kMillisecond)                         \
      ->Iterations(1)

// Start and rounds add only a few milliseconds from 10x to 100x (start about 4 against a 25 ms
// run), so the millisecond a run jitters weighs on the figure: fifteen turns left it 0.6 either
// side of its middle. Growth that is linear reads 10, the goal itself, so the figure needs all the
// precision a few seconds buy: 75 and 61 turns (about 10 and 20 seconds).
WORDPIC_MARGINAL_BENCH("ScaleStart/Marginal", startArgs, 75, true);
WORDPIC_MARGINAL_BENCH("ScaleRounds/Marginal", roundsArgs, 61, false);
// Check at 1000x runs 26 seconds, long enough for the machine's own speed to drift a few percent
// between turns (three turns read 9.9 and 10.5 on the same build): five.
WORDPIC_MARGINAL_BENCH("ScaleCheck/Marginal", checkArgs, 5, false);

}  // namespace
