#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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

// Reads the fifo until its writer has closed it, while the child lives; true when it had.
bool drainFifo(int fd, pid_t pid, int& status, rusage& usage, bool& reaped) {
  char buffer[65536];
  bool seen = false;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 50);
    if (ready > 0) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        seen = true;
        continue;
      }
      // No data: the writer has gone after writing, or none has come yet.
      if (got == 0 && seen) return true;
      if (got == 0) ::usleep(200);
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
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

}  // namespace

ChildFigures runChild(const std::vector<std::string>& args, const ChildOptions& options) {
  ChildFigures figures;
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = childEnvironment(options.window);
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int fifo = -1;
  if (options.frameFifo) {
    std::error_code ec;
    std::filesystem::remove(*options.frameFifo, ec);
    if (::mkfifo(options.frameFifo->c_str(), 0600) != 0) return figures;
    fifo = ::open(options.frameFifo->c_str(), O_RDONLY | O_NONBLOCK);
    if (fifo < 0) return figures;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = options.output ? options.output->string() : "/dev/null";
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (fifo >= 0) posix_spawn_file_actions_addclose(&actions, fifo);

  const Clock::time_point started = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    if (fifo >= 0) ::close(fifo);
    return figures;
  }
  int status = 0;
  rusage usage{};
  bool reaped = false;
  bool framed = false;
  Clock::time_point frameAt = started;
  if (fifo >= 0) {
    framed = drainFifo(fifo, pid, status, usage, reaped);
    frameAt = Clock::now();
    if (framed) figures.peakRssMiB = peakResidentMiB(pid);
    ::close(fifo);
    std::error_code ec;
    std::filesystem::remove(*options.frameFifo, ec);
  }
  if (!reaped && ::wait4(pid, &status, 0, &usage) != pid) return figures;
  const Clock::time_point ended = Clock::now();
  if (!WIFEXITED(status)) return figures;
  if (fifo >= 0 && !framed) return figures;
  figures.exitStatus = WEXITSTATUS(status);
  figures.wallMs = msBetween(started, ended);
  figures.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  figures.frameMs = msBetween(started, frameAt);
  figures.exitMs = msBetween(frameAt, ended);
  return figures;
}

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
