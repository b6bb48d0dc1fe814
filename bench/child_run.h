// Runs another program for the benchmarks that time whole processes (start-up, exit, the
// command-line tools): spawned with posix_spawn on the dummy SDL drivers, its output thrown away
// unless asked for, and measured from outside with the kernel's figures for the child.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ChildFigures {
  int exitStatus = -1;    // -1 when it could not run or did not exit normally
  double wallMs = 0;      // from the spawn to its end
  double cpuMs = 0;       // user and system time of the child
  double peakRssMiB = 0;  // its largest resident set
  double frameMs = 0;     // from the spawn until it had written the whole frame (frameFile)
  double exitMs = 0;      // from there until it had ended (frameFile)
};

struct ChildOptions {
  // Standard output goes here (nothing: /dev/null).
  std::optional<std::filesystem::path> output;
  // The file the child writes its first frame into: the moment it is closed after writing (or
  // moved into place), as the kernel reports it, marks the end of the start and the beginning of
  // the exit. The game writes only regular files, so this is watched rather than a named pipe.
  // Removed before and after.
  std::optional<std::filesystem::path> frameFile;
  // On the X display (run under xvfb-run, as bench/run does) instead of the dummy video driver.
  bool window = false;
};

ChildFigures runChild(const std::vector<std::string>& args, const ChildOptions& options = {});

// A player's folders for a run of the game, as on a machine where it never ran: `home`'s
// documents and caches folders are made empty (the user's own cache, with the promotion bar's
// downloads of earlier runs, would make a start cost what that machine happens to hold).
void freshHome(const std::filesystem::path& home);
// The game's options that point it at those folders.
std::vector<std::string> homeArgs(const std::filesystem::path& home);

// The median of some figures (0 for none).
double median(std::vector<double> values);

}  // namespace bench
