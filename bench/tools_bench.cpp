// The command-line tools and start-up as whole processes, and how they scale.
//
// Check: `wordpic check res` against a bare program that decodes the same pictures, parses the
// same JSON files and opens the same fonts with the same libraries (bare_check/). Goal: at most
// 1.1 times.
// Rounds: `wordpic rounds --res res`, its wall time against its own CPU time. Its documents
// folder is scratch, so waiting for the disk has no reason to be there. Goal: at most 1.2 times.
// Scale*: start-up (to the main menu), rounds and check on generated catalogues 10, 100 and 1000
// times the sample's (catalogue.h), each against the one ten times smaller: linear is 10 times
// (goals.cpp allows for the machine's drift).
//
// Figures are medians of the runs (wall_ms, cpu_ms); the time Google Benchmark prints is the mean.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue.h"
#include "child_run.h"
#include "game_run.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  static const fs::path root = [] {
    fs::path p = fs::temp_directory_path() / ("wordpic-bench-tools-" + std::to_string(::getpid()));
    fs::create_directories(p);
    platform::Files::writePath(p / "wait.script", "wait 1\n");
    return p;
  }();
  return root;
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

void checkTool(benchmark::State& state, int scale) {
  std::vector<std::string> args{WORDPIC_BINARY, "check"};
  for (const auto& folder : resourcePath(scale)) args.push_back(folder);
  timeRuns(state, args, 0);
}

void roundsTool(benchmark::State& state, int scale) {
  std::vector<std::string> args{WORDPIC_BINARY, "rounds"};
  for (const auto& folder : resourcePath(scale)) {
    args.push_back("--res");
    args.push_back(folder);
  }
  timeRuns(state, args, 0);
}

void startToMainMenu(benchmark::State& state, int scale) {
  const fs::path home = scratch() / "home";
  std::vector<std::string> args{WORDPIC_BINARY, "--headless"};
  for (const auto& folder : resourcePath(scale)) {
    args.push_back("--res");
    args.push_back(folder);
  }
  for (const auto& arg : bench::homeArgs(home)) args.push_back(arg);
  args.push_back("--script");
  args.push_back((scratch() / "wait.script").string());
  timeRuns(state, args, 0, &home);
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

WORDPIC_TOOL_BENCH(startToMainMenu, "ScaleStart/Baseline1x", 1, 7);
WORDPIC_TOOL_BENCH(startToMainMenu, "ScaleStart/10x", 10, 7);
WORDPIC_TOOL_BENCH(startToMainMenu, "ScaleStart/100x", 100, 5);
WORDPIC_TOOL_BENCH(startToMainMenu, "ScaleStart/1000x", 1000, 3);
WORDPIC_TOOL_BENCH(roundsTool, "ScaleRounds/Baseline1x", 1, 7);
WORDPIC_TOOL_BENCH(roundsTool, "ScaleRounds/10x", 10, 7);
WORDPIC_TOOL_BENCH(roundsTool, "ScaleRounds/100x", 100, 3);
WORDPIC_TOOL_BENCH(roundsTool, "ScaleRounds/1000x", 1000, 3);
WORDPIC_TOOL_BENCH(checkTool, "ScaleCheck/Baseline1x", 1, 7);
WORDPIC_TOOL_BENCH(checkTool, "ScaleCheck/10x", 10, 5);
WORDPIC_TOOL_BENCH(checkTool, "ScaleCheck/100x", 100, 3);
WORDPIC_TOOL_BENCH(checkTool, "ScaleCheck/1000x", 1000, 1);

}  // namespace
