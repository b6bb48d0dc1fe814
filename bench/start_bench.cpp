// The cost of starting: the real binary, headless on the shipped game with a fresh documents
// folder, up to the main menu's first frame, against a bare SDL start (bare_start/) that opens a
// window and renderer on the dummy driver, renders one TTF text and presents one frame. Both are
// spawned the same way (posix_spawn, then waitpid).
//
// "wait 1" ends the script right after the start-up built the main menu; the headless driver
// draws only when asked, so the screenshot variant draws the first frame and writes it as PNG,
// which the bare start's PNG variant does too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_run.h"
#include "platform/files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with its output thrown away; its exit status, or -1 when it could not run.
int spawnAndWait(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) {
      env.push_back(entry);
    }
  }
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A temporary folder of the benchmark's own, with the script files.
struct Workspace {
  fs::path root = fs::temp_directory_path() / ("wordpic-bench-start-" + std::to_string(::getpid()));
  Workspace() {
    fs::create_directories(root);
    platform::Files::writePath(root / "wait.script", "wait 1\n");
    platform::Files::writePath(root / "screenshot.script",
                               "wait 1\nscreenshot " + (root / "first.png").string() + "\n");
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

std::string font() {
  return (bench::sourceDir() / "res" / "fonts" / "DejaVuSans-Bold.ttf").string();
}

void spawnBare(benchmark::State& state, bool png) {
  std::vector<std::string> args{WORDPIC_BARE_START, font()};
  if (png) args.push_back((workspace().root / "bare.png").string());
  for (auto _ : state) {
    if (spawnAndWait(args) != 0) {
      state.SkipWithError("the bare start failed");
      break;
    }
  }
}

void spawnGame(benchmark::State& state, const char* script) {
  const fs::path docs = workspace().root / "docs";
  const std::vector<std::string> args{
      WORDPIC_BINARY, "--headless",  "--res",    (bench::sourceDir() / "res").string(),
      "--docs",       docs.string(), "--script", (workspace().root / script).string()};
  for (auto _ : state) {
    state.PauseTiming();  // every start is a first start
    std::error_code ec;
    fs::remove_all(docs, ec);
    fs::create_directories(docs);
    state.ResumeTiming();
    if (spawnAndWait(args) != 0) {
      state.SkipWithError("wordpic failed to start");
      break;
    }
  }
}

BENCHMARK_CAPTURE(spawnBare, window, false)
    ->Name("Start/BaselineBareSdl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(spawnBare, png, true)
    ->Name("Start/BareSdlFrameToPng")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(spawnGame, wait, "wait.script")
    ->Name("Start/WordpicToMainMenu")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(spawnGame, screenshot, "screenshot.script")
    ->Name("Start/WordpicFirstFrameToPng")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
