/*
 * Gives a test its own folder tree and drives the platform loop in real time. Both pump functions
 * alternate a short wait with one tick, so network activity gets time to arrive before the loop
 * runs.
 */
#include "support/service_env.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/loop.h"
#include "platform/net.h"

namespace testsupport {

namespace fs = std::filesystem;
using platform::Folder;

ServiceEnv::ServiceEnv() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "-" + info->name()
                                     : std::string("no-test");
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  root_ = fs::temp_directory_path() / ("wordpic-svc-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(root_);
  fs::create_directories(root_);
  auto& files = platform::files();
  files.setFolder(Folder::Documents, root_ / "documents");
  files.setFolder(Folder::Caches, root_ / "caches");
  files.setFolder(Folder::Temporary, root_ / "tmp");
}

ServiceEnv::~ServiceEnv() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor, which
  // would end the process.
  fs::remove_all(root_, ec);
}

namespace {
void waitALittle() {
  if (platform::net().pendingCount() > 0) {
    platform::net().waitForActivity(5);
  } else {
    // With no transfer to wait for, a short sleep keeps the pump from spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
}  // namespace

// done() is checked before the deadline, so a condition already true needs no tick, and one met by
// the last tick still counts after time has run out.
bool pumpUntil(const std::function<bool()>& done, int realLimitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realLimitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    waitALittle();
    platform::loop().tick();
  }
  return true;
}

void pumpFor(int realMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  while (std::chrono::steady_clock::now() < end) {
    waitALittle();
    platform::loop().tick();
  }
}

}  // namespace testsupport
