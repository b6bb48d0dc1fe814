/*
 * Starts a program with posix_spawn and times it from outside with a steady clock and the rusage
 * that wait4 gives. When a frame file is asked for, an inotify watch is set before the spawn, so
 * that even a very fast child's write is seen, and that write splits the run into start and exit.
 * The child is reaped either while waiting for the frame or after it. A run that fails on the way
 * gives figures whose exitStatus is still -1.
 */
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Inherited entries for the two drivers are left out, so the values chosen here are the ones the
// child finds.
std::vector<std::string> childEnvironment(bool window) {
  std::vector<std::string> env{window ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=dummy",
                               "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) {
      env.push_back(entry);
    }
  }
  return env;
}

// Waits until the file named `name` in the watched folder has been written and closed (or moved
// into place), while the child lives; true when it had.
bool awaitFrameFile(int watch, const std::string& name, pid_t pid, int& status, rusage& usage,
                    bool& reaped) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    pollfd p{watch, POLLIN, 0};
    // The 50 ms limit lets the loop look in on the child when no event comes, so one that dies
    // without a frame does not block it for good.
    if (::poll(&p, 1, 50) > 0) {
      const ssize_t got = ::read(watch, buffer, sizeof buffer);
      // One read can hold several events of different lengths: each step skips the header and its
      // len bytes of name.
      for (ssize_t at = 0; got > 0 && at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name == event->name) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (!reaped && ::wait4(pid, &status, WNOHANG, &usage) == pid) reaped = true;
    if (reaped) return false;  // it ended without writing its frame
  }
}

// The child's largest resident set so far (VmHWM), read while it lives; 0 once it is gone. The
// kernel's rusage cannot tell it: a child spawned by posix_spawn starts in our own memory, whose
// peak its maximum keeps.
double peakResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // stod skips the blanks and stops at the unit: "VmHWM: 20480 kB" gives 20480 / 1024 = 20 MiB.
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

}  // namespace

// args[0] must be a path to the program, since posix_spawn does not search PATH.
ChildFigures runChild(const std::vector<std::string>& args, const ChildOptions& options) {
  ChildFigures figures;
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = childEnvironment(options.window);
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int watch = -1;
  if (options.frameFile) {
    std::error_code ec;
    std::filesystem::remove(*options.frameFile, ec);
    watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0) return figures;
    // The folder is watched because the file does not exist yet. A frameFile without a folder part
    // gives an empty path here, which cannot be watched.
    if (::inotify_add_watch(watch, options.frameFile->parent_path().c_str(),
                            IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
      ::close(watch);
      return figures;
    }
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = options.output ? options.output->string() : "/dev/null";
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  const Clock::time_point started = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    if (watch >= 0) ::close(watch);
    return figures;
  }
  int status = 0;
  rusage usage{};
  bool reaped = false;
  bool framed = false;
  Clock::time_point frameAt = started;
  if (watch >= 0) {
    framed =
        awaitFrameFile(watch, options.frameFile->filename().string(), pid, status, usage, reaped);
    frameAt = Clock::now();
    if (framed) figures.peakRssMiB = peakResidentMiB(pid);
    ::close(watch);
    std::error_code ec;
    std::filesystem::remove(*options.frameFile, ec);
  }
  // A child reaped in awaitFrameFile has left its status and usage already; a second wait4 for it
  // would fail.
  if (!reaped && ::wait4(pid, &status, 0, &usage) != pid) return figures;
  const Clock::time_point ended = Clock::now();
  if (!WIFEXITED(status)) return figures;
  if (watch >= 0 && !framed) return figures;
  figures.exitStatus = WEXITSTATUS(status);
  figures.wallMs = msBetween(started, ended);
  figures.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  // With a frame after 120 ms and the end after 150, frameMs is 120 and exitMs 30. Without a
  // frameFile, frameAt equals started, so frameMs is 0 and exitMs equals wallMs.
  figures.frameMs = msBetween(started, frameAt);
  figures.exitMs = msBetween(frameAt, ended);
  return figures;
}

// Takes a copy because it sorts: {4, 1, 3} gives 3, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void freshHome(const std::filesystem::path& home) {
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  std::filesystem::create_directories(home / "docs");
  std::filesystem::create_directories(home / "caches");
}

std::vector<std::string> homeArgs(const std::filesystem::path& home) {
  return {"--docs", (home / "docs").string(), "--caches", (home / "caches").string()};
}

}  // namespace bench
