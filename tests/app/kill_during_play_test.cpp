// Quitting at any moment of the play loop (a window closed, a kill) loses at most the letters
// typed in the current round: the real binary plays rounds and is killed at random moments, and
// every time the settings file it leaves decodes, the progress never goes back and the hint
// counters are untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/enc.h"
#include "platform/files.h"
#include "platform/json.h"
#include "support/binary_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Plays rounds from wherever the documents stand until it is killed.
constexpr const char* kScript = R"(wait 300
tap btn_start
wait 2500
solve
wait 1500
tap btn_continue
wait 2500
solve
wait 1500
tap btn_continue
wait 2500
solve
wait 1500
tap btn_continue
wait 2500
)";

class KillDuringPlay : public BinaryEnv {
 protected:
  // Starts the binary on the script and kills it after `ms`; gives false when it could not start.
  bool playAndKill(std::chrono::milliseconds ms) const {
    const std::string binary = WORDPIC_BINARY;
    const std::string res = std::string(WORDPIC_SOURCE_DIR) + "/res";
    std::vector<std::string> args = {binary,     "--headless",
                                     "--res",    res,
                                     "--docs",   (dir / "docs").string(),
                                     "--caches", (dir / "caches").string(),
                                     "--script", (dir / "play.script").string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    std::this_thread::sleep_for(ms);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return true;
  }

  // The settings the next start would read; null when there is no file, a string when it does
  // not decode.
  Json stored() const {
    const auto bytes = platform::Files::readPath(dir / "docs" / "settings.jsn");
    if (!bytes) return nullptr;
    const auto parsed = platform::parseJson(enc().fromZzz(*bytes));
    if (!parsed || !parsed->is_object()) return "undecodable: " + bytes->substr(0, 40);
    return *parsed;
  }

  bool brokenFileKeptAside() const {
    for (const auto& entry : fs::directory_iterator(dir / "docs")) {
      if (entry.path().filename().string().starts_with("settings.broken")) return true;
    }
    return false;
  }
};

TEST_F(KillDuringPlay, TheProgressAndTheCountersSurviveEveryKill) {
  std::ofstream(dir / "play.script") << kScript;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay(40, 1200);
  int lastRound = 1;
  for (int kill = 0; kill < 24; ++kill) {
    const int ms = delay(random);
    ASSERT_TRUE(playAndKill(std::chrono::milliseconds(ms)));
    const Json settings = stored();
    if (settings.is_null()) continue;  // killed before the first save
    ASSERT_TRUE(settings.is_object()) << "kill " << kill << " after " << ms << " ms: " << settings;
    ASSERT_FALSE(brokenFileKeptAside()) << "kill " << kill;
    const int round = settings.value("round", 1);
    EXPECT_GE(round, lastRound) << "kill " << kill << " after " << ms << " ms";
    EXPECT_LE(round, lastRound + 3) << "kill " << kill;
    // No hint was used: the counters, where stored, are still the sample's.
    EXPECT_EQ(settings.value("remove", 3), 3) << "kill " << kill;
    EXPECT_EQ(settings.value("reveal", 3), 3) << "kill " << kill;
    EXPECT_EQ(settings.value("skip", 1), 1) << "kill " << kill;
    lastRound = round;
    if (round > 8) {
      // Start again before level 1's last round, whose level-up popup this script does not play.
      fs::remove(dir / "docs" / "settings.jsn");
      lastRound = 1;
    }
  }
}

}  // namespace
