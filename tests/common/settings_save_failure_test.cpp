// A save of the player's progress that fails is never silent and never costs what is on disk or
// in memory: the old file stays whole, the values stay in memory, one error line tells of the
// spell of failures and one alert a run tells the player; the next save tries again, also when
// it changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/services/service_log.h"
#include "support/file_access.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;
using platform::Folder;

// How a documents folder that worked stops working, and how it is mended.
struct Breakage {
  const char* what;
  std::function<void(const fs::path& docs)> breakIt;
  std::function<void(const fs::path& docs)> mend;
  const char* words;      // in the error line
  const char* stringKey;  // of the alert's message
};

class SaveFailure : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    configure({{"errorprint", true}});  // the console: a full disk takes no error log line
    writeRes("dat/defsettings.jsn", R"({"round":1})");
    // Each message names its own key, so an alert shows which text it chose.
    Json texts = Json::object();
    for (const char* key : {"saveerror_title", "saveerror_button", "saveerror_full",
                            "saveerror_readonly", "saveerror_permission", "saveerror_isfolder",
                            "saveerror_folderisfile", "saveerror_unreadable", "saveerror_other"}) {
      texts[key] = std::string("text of ") + key;
    }
    writeRes("lang/lang.jsn", platform::dumpJson(texts));
    mgr_lang().init();
  }
  void TearDown() override {
    disk.reset();  // before the test's folders go
    CommonEnv::TearDown();
  }

  // A new run on an empty documents folder: nothing told yet.
  void freshRun() {
    mgr_settings() = MgrSettings();
    platform::alerts().clear();
    platform::serviceLog().clear();
    for (const auto& entry : fs::directory_iterator(docs)) fs::remove_all(entry.path());
  }

  // Puts the documents folder on a small disk of its own; false when none can be mounted.
  bool useSmallDisk() {
    disk.emplace(root / "disk", 256 * 1024);
    if (!disk->mounted()) return false;
    docs = disk->folder();
    platform::files().setFolder(Folder::Documents, docs);
    return true;
  }

  std::optional<std::string> file() const {
    return platform::Files::readPath(docs / MgrSettings::kFile);
  }
  // The alerts shown so far (after letting the loop run what was posted).
  platform::ServiceLog::Entries alertsShown() {
    platform::loop().tick();
    return platform::serviceLog().entries("alerts");
  }
  static int linesHolding(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  // A spell of failed saves and its end: the file keeps the last good state while the disk is
  // broken, memory keeps every change, the next save after mending writes the last state.
  void failAndMend(const Breakage& b) {
    SCOPED_TRACE(b.what);
    auto& settings = mgr_settings();
    settings.load();
    ASSERT_TRUE(settings.set("round", 2));
    const auto good = file();
    ASSERT_TRUE(good.has_value());

    testing::internal::CaptureStderr();
    b.breakIt(docs);
    EXPECT_FALSE(settings.set("round", 3));
    EXPECT_FALSE(settings.set("remove", 4));
    EXPECT_EQ(settings.get("round"), 3);  // memory keeps every change
    EXPECT_EQ(settings.get("remove"), 4);
    const std::string failing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesHolding(failing, "cannot be saved"), 1) << failing;
    EXPECT_EQ(linesHolding(failing, std::string("cannot be saved: ") + b.words), 1) << failing;

    const auto alerts = alertsShown();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["title"], "text of saveerror_title");
    EXPECT_EQ(alerts[0]["message"], std::string("text of ") + b.stringKey);
    platform::alerts().answer(1);

    b.mend(docs);
    EXPECT_EQ(file(), good);  // the good file was never replaced by a worse one
    testing::internal::CaptureStderr();
    // The retry needs no change: the hint state is stored unchanged on every key press.
    EXPECT_TRUE(settings.set("remove", 4));
    const std::string mended = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesHolding(mended, "settings.jsn saved again"), 1) << mended;
    ASSERT_TRUE(file().has_value());
    EXPECT_EQ(Json::parse(*file()), Json::parse(R"({"round":3,"remove":4})"));
    EXPECT_EQ(alertsShown().size(), 1u);
    for (const auto& entry : fs::directory_iterator(docs)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(
          platform::Files::temporaryPrefix(MgrSettings::kFile)))
          << entry.path();
    }
  }

  std::optional<SmallDisk> disk;
};

TEST_F(SaveFailure, AFolderThatCannotTakeTheFileIsToldAndTheNextSaveLands) {
  std::optional<PermissionsApply> asAPlayer;
  const Breakage cases[] = {
      {"the settings file turned into a folder",
       [](const fs::path& folder) {
         fs::rename(folder / "settings.jsn", folder / "settings.jsn.moved");
         fs::create_directory(folder / "settings.jsn");
       },
       [](const fs::path& folder) {
         fs::remove(folder / "settings.jsn");
         fs::rename(folder / "settings.jsn.moved", folder / "settings.jsn");
       },
       "the file's name is taken by a folder", "saveerror_isfolder"},
      {"the documents folder turned into a file",
       [](const fs::path& folder) {
         fs::rename(folder, folder.string() + ".moved");
         platform::Files::writePath(folder, "not a folder");
       },
       [](const fs::path& folder) {
         fs::remove(folder);
         fs::rename(folder.string() + ".moved", folder);
       },
       "the documents folder is a file", "saveerror_folderisfile"},
      {"the documents folder made read-only",
       [&](const fs::path& folder) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         asAPlayer.emplace();
       },
       [&](const fs::path& folder) {
         asAPlayer.reset();
         fs::permissions(folder, fs::perms::owner_all);
       },
       "the documents folder may not be written", "saveerror_permission"},
  };
  for (const auto& c : cases) {
    freshRun();
    failAndMend(c);
  }
}

TEST_F(SaveFailure, AFullOrReadOnlyDiskIsToldAndTheNextSaveLandsOnceThereIsRoom) {
  if (!useSmallDisk()) GTEST_SKIP() << disk->problem();
  const Breakage cases[] = {
      {"the disk filled up", [&](const fs::path&) { ASSERT_TRUE(disk->fill()); },
       [&](const fs::path&) { disk->free(); }, "the disk is full", "saveerror_full"},
      {"the disk remounted read-only",
       [&](const fs::path&) { ASSERT_TRUE(disk->setReadOnly(true)); },
       [&](const fs::path&) { ASSERT_TRUE(disk->setReadOnly(false)); }, "the disk is read-only",
       "saveerror_readonly"},
  };
  for (const auto& c : cases) {
    freshRun();
    failAndMend(c);
  }
}

// The player hears of it once a run, however often and for whatever reasons saves fail; the
// error log hears of each spell, and of a new reason within one.
TEST_F(SaveFailure, ThePlayerIsToldOnceARunAndTheLogOnceASpell) {
  auto& settings = mgr_settings();
  settings.load();
  const fs::path moved = docs.string() + ".moved";
  auto breakDocs = [&] {
    fs::rename(docs, moved);
    platform::Files::writePath(docs, "not a folder");
  };
  auto mendDocs = [&] {
    fs::remove(docs);
    fs::rename(moved, docs);
  };
  testing::internal::CaptureStderr();
  ASSERT_TRUE(settings.set("round", 2));
  breakDocs();
  EXPECT_FALSE(settings.set("round", 3));
  EXPECT_FALSE(settings.set("round", 4));
  mendDocs();
  fs::create_directory(docs / "settings.jsn.tmp");
  fs::rename(docs / "settings.jsn", docs / "settings.jsn.keep");
  fs::rename(docs / "settings.jsn.tmp", docs / "settings.jsn");  // a folder now: a new reason
  EXPECT_FALSE(settings.set("round", 5));
  fs::remove(docs / "settings.jsn");
  EXPECT_TRUE(settings.set("round", 6));
  breakDocs();  // a second spell
  EXPECT_FALSE(settings.set("round", 7));
  const std::string lines = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesHolding(lines, "cannot be saved: the documents folder is a file"), 2) << lines;
  EXPECT_EQ(linesHolding(lines, "cannot be saved: the file's name is taken by a folder"), 1)
      << lines;
  EXPECT_EQ(linesHolding(lines, "saved again"), 1) << lines;
  EXPECT_EQ(alertsShown().size(), 1u);
  mendDocs();
}

// A file that could not be read at the start is never replaced in that run; the player is told
// that nothing is saved, and the load's own line is the only one.
TEST_F(SaveFailure, AnUnreadableFileTellsThePlayerWithoutASecondLine) {
  writeDoc("settings.jsn", R"({"round":41})");
  fs::permissions(docs / "settings.jsn", fs::perms::none);
  testing::internal::CaptureStderr();
  {
    PermissionsApply asAPlayer;
    auto& settings = mgr_settings();
    settings.load();
    EXPECT_FALSE(settings.set("round", 2));
    EXPECT_FALSE(settings.saveIfUnsaved());
  }
  const std::string lines = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesHolding(lines, "settings.jsn"), 1) << lines;
  const auto alerts = alertsShown();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["message"], "text of saveerror_unreadable");
  fs::permissions(docs / "settings.jsn", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readDoc("settings.jsn"), R"({"round":41})");
}

}  // namespace
