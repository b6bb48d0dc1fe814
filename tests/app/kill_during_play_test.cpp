// Quitting at any moment of the play loop (a window closed, a kill) loses at most the last
// change: the real binary plays a stretch of the game (key presses, cell presses, both letter
// hints, two rounds solved and a level-up with its reward) and is killed with SIGKILL at random
// moments. A small preloaded library journals every settings file the game puts in place, so
// after each kill the test knows exactly which states were saved: the file left behind must be
// the last of them or the one before (the kill fell between journalling and the rename), whole
// and decodable, never a mix. A run that is not killed shows that each of those saves is one
// whole player action (a hint is spent with its effect, a reward with its level).
//
// WORDPIC_KILL_COUNT=200 sets the number of kills (the default is a shorter run for ./test).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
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
using Clock = std::chrono::steady_clock;

constexpr int kDefaultKills = 40;
// The start: the round before level 1's last, 3 removals, 3 reveals and 1 skip.
constexpr const char* kStart = R"({"round":10,"remove":3,"reveal":3,"skip":1})";

// Round 10: three keys typed, one cell pressed back, a removal, a reveal, solved. Round 11 (the
// last of level 1): a key, a cell, a reveal, solved; the level-up popup grants a reveal. Round 12.
constexpr const char* kScript = R"(wait 300
tap btn_start
wait 2500
tap btn_key1
wait 200
tap btn_key2
wait 200
tap btn_key3
wait 200
tap btn_grid2
wait 200
tap btn_remove
wait 400
tap btn_reveal
wait 400
solve
wait 1500
tap btn_continue
wait 2500
tap btn_key4
wait 200
tap btn_grid1
wait 200
tap btn_reveal
wait 400
solve
wait 1500
tap btn_continue
wait 4000
tap btn_continue
wait 2500
)";

int killCount() {
  const char* text = std::getenv("WORDPIC_KILL_COUNT");
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : kDefaultKills;
}

// The seed of the kill moments: WORDPIC_TEST_SEED repeats a run, as it repeats the shuffled order
// of the whole suite; without it a fresh one.
std::uint32_t killSeed() {
  const char* text = std::getenv("WORDPIC_TEST_SEED");
  if (text != nullptr && *text != '\0') {
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  }
  return std::random_device{}();
}

class KillDuringPlay : public BinaryEnv {
 protected:
  void SetUp() override {
    BinaryEnv::SetUp();
    std::ofstream(dir / "play.script") << kScript;
  }

  // A fresh start: the start settings, an empty journal.
  void freshStart() const {
    fs::remove_all(dir / "docs");
    fs::remove_all(dir / "journal");
    fs::create_directories(dir / "docs");
    fs::create_directories(dir / "journal");
    platform::Files::writePath(dir / "docs" / "settings.jsn", kStart);
  }

  // Starts the binary on the script with the journal preloaded.
  pid_t start() const {
    const std::string binary = WORDPIC_BINARY;
    // The fixed catalogue in front of the shipped game's: level 1 ends at round 11.
    const std::string fixed = std::string(WORDPIC_SOURCE_DIR) + "/tests/data/fixed_catalogue";
    const std::string res = std::string(WORDPIC_SOURCE_DIR) + "/res";
    std::vector<std::string> args = {binary,     "--headless",
                                     "--res",    fixed,
                                     "--res",    res,
                                     "--docs",   (dir / "docs").string(),
                                     "--caches", (dir / "caches").string(),
                                     "--script", (dir / "play.script").string()};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("LD_PRELOAD=") && !entry.starts_with("ASAN_OPTIONS=")) {
        env.push_back(entry);
      }
    }
    env.push_back(std::string("LD_PRELOAD=") + WORDPIC_RENAME_JOURNAL);
    env.push_back("WORDPIC_RENAME_JOURNAL=" + (dir / "journal").string());
    // The sanitizer build wants its runtime first; the journal only wraps rename.
    env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> argv, envp;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
  }

  // The saves journalled so far, oldest first, as bytes.
  std::vector<std::string> journal() const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir / "journal")) {
      if (entry.path().extension() == ".jsn") names.push_back(entry.path());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> saves;
    for (const auto& name : names) saves.push_back(platform::Files::readPath(name).value_or(""));
    return saves;
  }

  std::optional<std::string> settingsBytes() const {
    return platform::Files::readPath(dir / "docs" / "settings.jsn");
  }

  bool brokenFileKeptAside() const {
    for (const auto& entry : fs::directory_iterator(dir / "docs")) {
      if (entry.path().filename().string().starts_with("settings.broken")) return true;
    }
    return false;
  }
};

// The settings a start would read from these bytes; a text saying why when they do not decode.
Json decoded(const std::string& bytes) {
  const auto parsed = platform::parseJson(enc().fromZzz(bytes));
  if (!parsed || !parsed->is_object()) return "undecodable: " + bytes.substr(0, 40);
  return *parsed;
}

std::size_t listSize(const Json& settings, const char* list) {
  const Json data = settings.value("roundData", Json::object());
  const Json& items = data.is_object() ? data.value(list, Json::array()) : Json::array();
  return items.is_array() ? items.size() : 0;
}

std::int64_t counter(const Json& settings, const char* key, std::int64_t start) {
  return settings.value(key, start);
}

// Each save is one whole action of the player: a hint spent shows its effect in the same save,
// a level's reward comes with the level it was given for, and the round never goes back.
void expectWholeActions(const Json& before, const Json& after, std::size_t save) {
  EXPECT_GE(after.value("round", 0), before.value("round", 0)) << "save " << save;
  const bool sameRound =
      before.value("roundData", Json()).is_object() &&
      after.value("roundData", Json()).is_object() &&
      before["roundData"].value("answer", "") == after["roundData"].value("answer", "");
  if (counter(after, "remove", 3) < counter(before, "remove", 3)) {
    EXPECT_TRUE(sameRound && listSize(after, "keys_remove") > listSize(before, "keys_remove"))
        << "save " << save << ": a removal spent without its removed keys";
  }
  if (counter(after, "reveal", 3) < counter(before, "reveal", 3)) {
    EXPECT_TRUE(sameRound && listSize(after, "grid_reveal") > listSize(before, "grid_reveal"))
        << "save " << save << ": a reveal spent without its revealed cell";
  }
  const bool rewarded = counter(after, "reveal", 3) > counter(before, "reveal", 3);
  const bool levelReached = after.value("maxlevel", 1) > before.value("maxlevel", 1);
  EXPECT_EQ(rewarded, levelReached) << "save " << save << ": a reward apart from its level";
}

TEST_F(KillDuringPlay, TheFileIsAlwaysTheLastSavedStateOrTheOneBefore) {
  // The whole stretch, not killed: it plays through, and every save is a whole action.
  freshStart();
  const auto began = Clock::now();
  const pid_t reference = start();
  ASSERT_GT(reference, 0);
  int status = 0;
  // When the first save lands: start-up writes its state once, at its end.
  std::optional<Clock::duration> firstSave;
  while (::waitpid(reference, &status, WNOHANG) == 0) {
    if (!firstSave && !journal().empty()) firstSave = Clock::now() - began;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  const auto stretch = Clock::now() - began;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the script did not play through";
  const std::vector<std::string> saves = journal();
  ASSERT_GE(saves.size(), 10u);
  Json previous = Json::parse(kStart);
  for (std::size_t i = 0; i < saves.size(); ++i) {
    const Json state = decoded(saves[i]);
    ASSERT_TRUE(state.is_object()) << "save " << i + 1 << ": " << state;
    expectWholeActions(previous, state, i + 1);
    previous = state;
  }
  EXPECT_EQ(previous.value("round", 0), 12);
  EXPECT_EQ(previous.value("maxlevel", 0), 2);
  EXPECT_EQ(previous.value("remove", 0), 2);
  EXPECT_EQ(previous.value("reveal", 0), 3 - 2 + 1);
  EXPECT_EQ(settingsBytes(), saves.back());

  // Killed at random moments of that stretch.
  const std::uint32_t seed = killSeed();
  std::cout << "kill moments seeded with " << seed << " (WORDPIC_TEST_SEED=" << seed
            << " repeats them)" << std::endl;
  SCOPED_TRACE("kill moments seeded with WORDPIC_TEST_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  // From halfway through start-up (kills before any save: the file must be the start state) to
  // a little past the end, so that most kills fall among the saves of the play.
  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(stretch) * 11 / 10;
  const auto earliest =
      std::chrono::duration_cast<std::chrono::microseconds>(firstSave.value_or(stretch / 4)) / 2;
  std::uniform_int_distribution<std::int64_t> delay(earliest.count(), longest.count());
  const int kills = killCount();
  int midStretch = 0;
  // A busy machine plays a stretch slower or faster than the reference run did, so more kills
  // may fall outside it; up to twice as many again are made until a quarter fell inside.
  int made = 0;
  for (int kill = 0; kill < kills || (midStretch <= kills / 4 && kill < 3 * kills); ++kill) {
    made = kill + 1;
    freshStart();
    const auto us = std::chrono::microseconds(delay(random));
    const pid_t pid = start();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(us);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);

    const std::vector<std::string> done = journal();
    const auto bytes = settingsBytes();
    ASSERT_TRUE(bytes.has_value()) << "kill " << kill << ": no settings file";
    const Json state = decoded(*bytes);
    ASSERT_TRUE(state.is_object())
        << "kill " << kill << " after " << us.count() << " us: " << state;
    const std::string last = done.empty() ? kStart : done.back();
    const std::string beforeLast = done.size() < 2 ? kStart : done[done.size() - 2];
    EXPECT_TRUE(*bytes == last || *bytes == beforeLast)
        << "kill " << kill << " after " << us.count() << " us, " << done.size()
        << " saves: the file is neither the last saved state nor the one before";
    EXPECT_FALSE(brokenFileKeptAside()) << "kill " << kill;
    if (!done.empty() && done.size() < saves.size()) ++midStretch;
  }
  // Proof that the kills fell inside the play, not only before or after it.
  EXPECT_GT(midStretch, kills / 4);
  RecordProperty("kills", made);
  RecordProperty("killed_mid_stretch", midStretch);
  std::printf("kills: %d, of which mid-stretch: %d (kills from %lld to %lld us)\n", made,
              midStretch, static_cast<long long>(earliest.count()),
              static_cast<long long>(longest.count()));
}

}  // namespace
