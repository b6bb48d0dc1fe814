// The real binary on a documents folder that takes no save (a file in its place, no permission,
// a full disk, a read-only disk): the player is told once, in words that name the reason, one
// line says so on stderr, play goes on from memory, and a file that was there stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"
#include "support/binary_run.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGoodFile = R"({"round":1,"opentimes":3})";

class SaveFailureBinary : public BinaryEnv {
 protected:
  void TearDown() override {
    disk.reset();  // before the test's folder goes
    if (fs::is_directory(docs)) fs::permissions(docs, fs::perms::owner_all);
    BinaryEnv::TearDown();
  }
  // A fresh test folder, nothing mounted, for the next case.
  void freshFolder() {
    TearDown();
    BinaryEnv::SetUp();
    launcher.clear();
  }
  std::optional<SmallDisk> disk;
};

TEST_F(SaveFailureBinary, APlayerOnAFolderThatTakesNoSaveIsToldOnceAndPlaysOn) {
  struct Case {
    const char* what;
    // Prepares the documents folder; false when this machine cannot (no mount).
    std::function<bool()> prepare;
    const char* message;  // the alert's, as the player reads it
    const char* words;    // the error line's
    bool fileKept;        // a good file was there and must stay as it was
  } cases[] = {
      {"the documents folder is a file",
       [this] {
         docs = dir / "docs-file";
         return platform::Files::writePath(docs, "not a folder");
       },
       "Your progress cannot be saved: a file stands where the game's folder belongs",
       "the documents folder is a file", false},
      {"the documents folder may not be written",
       [this] {
         platform::Files::writePath(docs / "settings.jsn", kGoodFile);
         fs::permissions(docs, fs::perms::owner_read | fs::perms::owner_exec);
         // Root writes anywhere: the game runs as a player would, without that power.
         if (::geteuid() == 0) launcher = "setpriv --bounding-set=-dac_override,-dac_read_search";
         return true;
       },
       "Your progress cannot be saved: the game's folder cannot be written",
       "the documents folder may not be written", true},
      {"the disk is full",
       [this] {
         disk.emplace(docs, 256 * 1024);
         return disk->mounted() && platform::Files::writePath(docs / "settings.jsn", kGoodFile) &&
                disk->fill();
       },
       "Your progress cannot be saved: the disk is full", "the disk is full", true},
      {"the disk is read-only",
       [this] {
         disk.emplace(docs, 256 * 1024);
         return disk->mounted() && platform::Files::writePath(docs / "settings.jsn", kGoodFile) &&
                disk->setReadOnly(true);
       },
       "Your progress cannot be saved: the disk cannot be written", "the disk is read-only", true},
  };
  int skipped = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshFolder();
    if (!c.prepare()) {
      ++skipped;
      continue;
    }
    const BinaryRun run = this->run(
        "wait 500\ndump menu.json\nalert 1\ntap btn_start\nwait 2500\nsolve\nwait 1500\n"
        "tap btn_continue\nwait 2500\ndump round2.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json menu = state("menu.json");
    EXPECT_EQ(menu["alert"]["message"], c.message) << menu["alert"].dump();
    const Json round2 = state("round2.json");
    EXPECT_EQ(round2["settings"]["round"], 2);  // played on from memory
    EXPECT_TRUE(round2["alert"].is_null());
    EXPECT_EQ(round2["save"], Json({{"status", "failed"}, {"problem", c.words}}));
    EXPECT_EQ(round2["alerts"].size(), 1u) << round2["alerts"].dump();
    std::size_t lines = 0;
    for (std::size_t at = run.output.find("cannot be saved"); at != std::string::npos;
         at = run.output.find("cannot be saved", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, 1u) << run.output;
    EXPECT_NE(run.output.find(std::string("settings.jsn cannot be saved: ") + c.words),
              std::string::npos)
        << run.output;
    if (c.fileKept) {
      EXPECT_EQ(platform::Files::readPath(docs / "settings.jsn"), kGoodFile);
    }
  }
  if (skipped > 0) GTEST_SKIP() << skipped << " cases need a tmpfs, which cannot be mounted here";
}

}  // namespace
