// A process killed in the middle of saving must leave the old or the new settings, never a
// broken file: the settings file is replaced atomically.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/enc.h"
#include "common/mgr_settings.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// Large enough that writing it takes a while, so most kills land inside a save.
std::string payloadFor(std::int64_t counter) {
  return std::string(256 * 1024, static_cast<char>('a' + counter % 26));
}

// The child: saves ever newer states until it is killed. Tells the parent once it has saved.
[[noreturn]] void saveForever(int notifyFd) {
  try {
    mgr_settings().load();
    const Json state = mgr_settings().getObject("state");
    std::int64_t counter = state.is_object() ? state.value("counter", 0) : 0;
    bool told = false;
    while (true) {
      ++counter;
      mgr_settings().set("state", Json{{"counter", counter}, {"payload", payloadFor(counter)}});
      if (!told) {
        const char byte = 1;
        told = ::write(notifyFd, &byte, 1) == 1;
      }
    }
  } catch (...) {
  }
  ::_exit(3);  // never back into the test runner
}

bool waitForChild(int readFd) {
  pollfd fd{readFd, POLLIN, 0};
  char byte = 0;
  return ::poll(&fd, 1, 10000) == 1 && ::read(readFd, &byte, 1) == 1;
}

bool temporaryLeftBehind(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().starts_with(
            platform::Files::temporaryPrefix(MgrSettings::kFile))) {
      return true;
    }
  }
  return false;
}

class SettingsCrash : public CommonEnv {};

TEST_F(SettingsCrash, KilledMidSaveAlwaysLeavesOldOrNewSettings) {
  writeRes("dat/defsettings.jsn", "{}");
  std::mt19937 random(12345);
  std::int64_t lastCounter = 0;
  int killedMidSave = 0;
  const int rounds = 40;
  for (int round = 0; round < rounds; ++round) {
    configure({{"settings_compressed", round % 2 == 0}});  // both file forms
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      saveForever(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    const bool saving = waitForChild(pipeFds[0]);
    ::close(pipeFds[0]);
    // Odd rounds kill at a random moment; even rounds the moment a save's temporary file shows,
    // so some kills surely land inside a save even where encoding takes most of the time.
    if (saving && round % 2 == 1) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    } else if (saving) {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!temporaryLeftBehind(docs) && std::chrono::steady_clock::now() < giveUp) {
      }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(saving) << "the saving child never reported its first save";
    ASSERT_TRUE(WIFSIGNALED(status));

    if (temporaryLeftBehind(docs)) ++killedMidSave;
    const auto bytes = readDoc("settings.jsn");
    ASSERT_TRUE(bytes.has_value()) << "round " << round;
    const Json saved = Json::parse(enc().fromZzz(*bytes), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << "round " << round << ": a broken settings file";
    ASSERT_TRUE(saved["state"].is_object()) << "round " << round;
    const std::int64_t counter = saved["state"].value("counter", -1);
    EXPECT_GE(counter, lastCounter + 1) << "round " << round << ": progress went backwards";
    EXPECT_EQ(saved["state"].value("payload", ""), payloadFor(counter)) << "a mixed file";
    lastCounter = counter;

    mgr_settings().load();  // the next start finds nothing to keep aside and no leftovers
    EXPECT_FALSE(mgr_settings().keptAside().has_value());
    EXPECT_FALSE(temporaryLeftBehind(docs));
  }
  // Proof that the kills really interrupted saves, not only the gaps between them.
  EXPECT_GT(killedMidSave, 0);
  RecordProperty("killed_mid_save", killedMidSave);
}

}  // namespace
