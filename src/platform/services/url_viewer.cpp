/*
 * Starts the viewer without waiting for it and collects its exit later from a repeating loop
 * timer.
 */
#include "platform/services/url_viewer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/loop.h"

extern char** environ;

namespace platform {

namespace {
constexpr std::int64_t kReapEveryMs = 500;

// Launched viewers are reaped from the loop so that none is left a zombie.
std::vector<pid_t>& children() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapFinished() {
  // waitpid gives 0 while the viewer still runs; its pid or an error both take it off the list.
  std::erase_if(children(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void reapLater() {
  loop().timers().after(kReapEveryMs, [] {
    reapFinished();
    if (!children().empty()) reapLater();
  });
}

}  // namespace

bool launchUrlViewer(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return false;
  }
  reapFinished();
  children().push_back(pid);
  // reapLater repeats itself while viewers remain, so a list that already held one needs no new
  // timer.
  if (children().size() == 1) reapLater();
  return true;
}

}  // namespace platform
