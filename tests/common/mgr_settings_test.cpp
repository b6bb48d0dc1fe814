#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/enc.h"
#include "common/mgr_settings.h"
#include "platform/files.h"
#include "platform/json.h"
#include "support/file_access.h"

namespace {

namespace fs = std::filesystem;

class Settings : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    logErrorsToFile();
    writeRes("dat/defsettings.jsn", R"({"round":1,"remove":3,"notification":true,"list":[1]})");
  }
  MgrSettings& load() {
    mgr_settings().load();
    return mgr_settings();
  }
  Json savedFile() const {
    return Json::parse(enc().fromZzz(readDoc("settings.jsn").value_or("null")));
  }
  ino_t fileInode() const {
    struct stat info {};
    return ::stat((docs / "settings.jsn").c_str(), &info) == 0 ? info.st_ino : 0;
  }
};

TEST_F(Settings, PlayerValuesHideDefaultsAndRemovingShowsThemAgain) {
  auto& settings = load();
  EXPECT_EQ(settings.get("round"), 1);
  EXPECT_TRUE(settings.get("absent").is_null());
  ASSERT_TRUE(settings.set("notification", false));
  EXPECT_EQ(settings.get("notification"), false);  // a stored false is a value
  ASSERT_TRUE(settings.set("remove", 0));
  EXPECT_EQ(settings.get("remove"), 0);
  EXPECT_EQ(settings.getDefault("remove"), 3);
  ASSERT_TRUE(settings.set("remove", nullptr));
  EXPECT_EQ(settings.get("remove"), 3);
  EXPECT_FALSE(savedFile().contains("remove"));
  EXPECT_EQ(savedFile(), Json::parse(R"({"notification":false})"));
}

TEST_F(Settings, EverySetIsOnDiskBeforeItReturns) {
  load().set("round", 7);
  mgr_settings().set("roundObj", Json::parse(R"({"answer":"CAT","keys":{"1":"C"}})"));
  EXPECT_EQ(savedFile()["round"], 7);
  auto& again = load();
  EXPECT_EQ(again.get("round"), 7);
  EXPECT_EQ(again.get("roundObj")["keys"]["1"], "C");
}

TEST_F(Settings, SetBeforeLoadKeepsThePlayersOtherValues) {
  writeDoc("settings.jsn", R"({"round":30,"skip":2})");
  MgrSettings fresh;  // never loaded: a start-up that sets a key too early
  fresh.set("opentimes", 1);
  EXPECT_EQ(savedFile(), Json::parse(R"({"round":30,"skip":2,"opentimes":1})"));
}

TEST_F(Settings, ZzzFormOnlyWhenCompressedOutsideDebugMode) {
  struct Case {
    bool debug;
    bool compressed;
    bool zzz;
  } cases[] = {
      {false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
  for (const auto& c : cases) {
    configure({{"debug", c.debug}, {"settings_compressed", c.compressed}});
    fs::remove(docs / "settings.jsn");
    load().set("round", 12);
    const std::string bytes = readDoc("settings.jsn").value_or("");
    const std::string plain = platform::dumpJson(mgr_settings().settings());
    EXPECT_EQ(bytes.starts_with("zzz"), c.zzz) << c.debug << c.compressed;
    EXPECT_EQ(bytes.size(), plain.size() + (c.zzz ? 3 : 0));
    configure({});  // either form reads back whatever the configuration now says
    EXPECT_EQ(load().get("round"), 12);
  }
}

TEST_F(Settings, UnchangedSaveWritesNothingAndChangedSaveReplacesTheFile) {
  auto& settings = load();
  settings.set("roundData", Json::parse(R"({"keys_remove":[3,9]})"));
  const ino_t first = fileInode();
  ASSERT_NE(first, 0u);
  settings.set("roundData", Json::parse(R"({"keys_remove":[3,9]})"));
  EXPECT_EQ(fileInode(), first);  // nothing written
  load().save();                  // a fresh run that saves what the file already holds
  EXPECT_EQ(fileInode(), first);
  settings.set("roundData", Json::parse(R"({"keys_remove":[3,9,11]})"));
  EXPECT_NE(fileInode(), first);  // replaced by a new file, not rewritten in place
  EXPECT_EQ(savedFile()["roundData"]["keys_remove"].size(), 3u);
  configure({{"settings_compressed", true}});  // same values, but a save now writes another form
  settings.set("roundData", Json::parse(R"({"keys_remove":[3,9,11]})"));
  EXPECT_TRUE(readDoc("settings.jsn").value_or("").starts_with("zzz"));
  settings.set("absent", nullptr);  // removing what is not there changes nothing either
  EXPECT_TRUE(readDoc("settings.jsn").value_or("").starts_with("zzz"));
}

TEST_F(Settings, UndecodableFileIsKeptAsideAndThePlayerStartsEmpty) {
  for (const std::string& broken : {std::string(""), std::string("{\"round\":"),
                                    std::string("[1,2]"), enc().toZzz("{\"round\" 4}")}) {
    for (const auto& entry : fs::directory_iterator(docs)) fs::remove(entry.path());
    writeDoc("settings.jsn", broken);
    auto& settings = load();
    ASSERT_TRUE(settings.keptAside().has_value()) << broken;
    EXPECT_EQ(readDoc(*settings.keptAside()), broken);  // the player's copy, byte for byte
    EXPECT_EQ(settings.get("round"), 1);                // empty settings over the defaults
    EXPECT_FALSE(fs::exists(docs / "settings.jsn"));
    const auto lines = errorLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("kept aside as\t" + *settings.keptAside()), std::string::npos)
        << lines.back();
    settings.set("round", 2);  // the next save writes a new file beside the kept one
    EXPECT_EQ(savedFile()["round"], 2);
    EXPECT_EQ(readDoc(*settings.keptAside()), broken);
  }
}

// A file over a cap is never read whole nor decoded: one line names the cap, and the file is
// kept aside like an undecodable one (never taken for a first run and overwritten).
TEST_F(Settings, AFileOverACapIsKeptAsideWithOneLine) {
  std::string manyMembers = "{";
  for (int i = 0; i <= 100'000; ++i) {
    manyMembers.append(i ? ",\"k" : "\"k").append(std::to_string(i)).append("\":1");
  }
  manyMembers += "}";
  struct Case {
    const char* name;
    std::uintmax_t sparseSize;  // grown to this size without writing it, when not 0
    std::string text;
    const char* cap;
  } cases[] = {
      {"huge", 1ULL << 30, "{", "settings.jsn is 1073741824 bytes, larger than 16777216 (the cap)"},
      {"many members", 0, manyMembers, "settings.jsn has an object of more than 100000 members"},
  };
  for (const auto& c : cases) {
    for (const auto& entry : fs::directory_iterator(docs)) fs::remove(entry.path());
    writeDoc("settings.jsn", c.text);
    if (c.sparseSize) fs::resize_file(docs / "settings.jsn", c.sparseSize);
    auto& settings = load();
    ASSERT_TRUE(settings.keptAside().has_value()) << c.name;
    EXPECT_FALSE(fs::exists(docs / "settings.jsn")) << c.name;
    EXPECT_EQ(settings.get("round"), 1) << c.name;
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(c.cap), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("kept aside as " + *settings.keptAside()), std::string::npos)
        << lines[0];
  }
}

TEST_F(Settings, SecondBrokenFileInTheSameSecondGetsItsOwnName) {
  writeDoc("settings.jsn", "broken one");
  const auto firstAside = load().keptAside();
  writeDoc("settings.jsn", "broken two");
  const auto secondAside = load().keptAside();
  ASSERT_TRUE(firstAside && secondAside);
  EXPECT_NE(*firstAside, *secondAside);
  EXPECT_EQ(readDoc(*firstAside), "broken one");
  EXPECT_EQ(readDoc(*secondAside), "broken two");
}

TEST_F(Settings, MissingOrBrokenDefaultsGiveEmptyDefaultsAndOneErrorLine) {
  for (const char* defaults : {"", "[1]", "{broken"}) {
    fs::remove(docs / "error.log");
    writeRes("dat/defsettings.jsn", defaults);
    auto& settings = load();
    EXPECT_TRUE(settings.defaults().empty());
    EXPECT_TRUE(settings.get("round").is_null());
    const auto lines = errorLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().ends_with(" mgr_settings.load no res/dat/defsettings.jsn is nil\t"));
  }
}

TEST_F(Settings, WrongTypesReadAsAbsentOrFallBackToTheDefault) {
  writeDoc("settings.jsn", R"({"round":"five","remove":[1],"list":{"a":1},"lang":7,"skip":2.9})");
  auto& settings = load();
  EXPECT_EQ(settings.getNumber("round"), 1);  // the default, since the player's value is text
  EXPECT_EQ(settings.getInt("remove"), 3);
  EXPECT_EQ(settings.getInt("skip"), 2);
  EXPECT_EQ(settings.getText("lang"), std::nullopt);
  EXPECT_EQ(settings.getBool("notification"), true);
  EXPECT_EQ(settings.getObject("list"), Json::parse(R"({"a":1})"));
  EXPECT_TRUE(settings.getObject("remove").is_null());  // neither value is an object
  EXPECT_EQ(settings.get("round"), "five");             // get itself gives what is stored
}

TEST_F(Settings, StoredNullIsNoValueAndShowsTheDefault) {
  writeDoc("settings.jsn", R"({"round":null,"skip":0})");
  auto& settings = load();
  EXPECT_EQ(settings.get("round"), 1);
  EXPECT_EQ(settings.get("skip"), 0);  // a stored 0 is a value
  EXPECT_TRUE(settings.get("nothing").is_null());
}

// Only the store's own leftovers go: a player's copies beside the file, whatever their names,
// and another file's temporaries stay.
TEST_F(Settings, OnlyTheStoresOwnTemporaryFilesAreRemovedAtStart) {
  const std::string ours = platform::Files::temporaryPrefix("settings.jsn") + "Ab12Cd";
  const std::string others = platform::Files::temporaryPrefix("xadbar.jsn") + "Ab12Cd";
  writeDoc("settings.jsn", R"({"round":4})");
  writeDoc(ours, R"({"rou)");
  for (const std::string& kept :
       {std::string("settings.jsn.backup"), std::string("settings.jsn.Ab12Cd"),
        std::string("settings.jsn.backup-by-player"), others}) {
    writeDoc(kept, "kept");
  }
  EXPECT_EQ(load().get("round"), 4);
  EXPECT_FALSE(fs::exists(docs / ours));
  for (const char* kept :
       {"settings.jsn.backup", "settings.jsn.Ab12Cd", "settings.jsn.backup-by-player"}) {
    EXPECT_EQ(readDoc(kept), "kept") << kept;
  }
  EXPECT_EQ(readDoc(others), "kept");
}

// A file that is there but cannot be read may hold the player's whole progress behind a wrong
// permission: it is neither replaced nor moved, the game plays from memory, one line says so.
TEST_F(Settings, AnUnreadableFileIsNeverReplacedInThatRun) {
  const std::string progress = R"({"round":41,"remove":9})";
  for (const fs::perms mode : {fs::perms::none, fs::perms::owner_write}) {
    for (const auto& entry : fs::directory_iterator(docs)) fs::remove(entry.path());
    writeDoc("settings.jsn", progress);
    fs::permissions(docs / "settings.jsn", mode);
    const ino_t inode = fileInode();
    {
      PermissionsApply asAPlayer;
      auto& settings = load();
      EXPECT_EQ(settings.get("round"), 1);  // the defaults, from memory
      EXPECT_FALSE(settings.set("round", 2));
      EXPECT_EQ(settings.get("round"), 2);
      EXPECT_FALSE(settings.setMany({{"remove", 1}, {"skip", 0}}));
      {
        MgrSettings::Batch batch(settings);
        settings.set("reveal", 0);
      }
      EXPECT_FALSE(settings.keptAside().has_value());
    }
    EXPECT_EQ(fileInode(), inode);
    EXPECT_EQ(fs::status(docs / "settings.jsn").permissions(), mode);
    fs::permissions(docs / "settings.jsn", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readDoc("settings.jsn"), progress);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(docs)) ++entries;
    EXPECT_EQ(entries, 2);  // the settings and the error log, nothing kept aside or beside
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("settings.jsn cannot be read: Permission denied; playing from "
                            "memory, nothing is saved this run"),
              std::string::npos)
        << lines[0];
    fs::remove(docs / "error.log");
  }
}

// A settings file that is a link (to a synced folder, say) stays a link: the file it points to
// is replaced, atomically, and keeps its permissions; so does a plain file.
TEST_F(Settings, ALinkStaysALinkAndTheOldModeIsKept) {
  const fs::path elsewhere = docs.parent_path() / "synced";
  fs::create_directories(elsewhere);
  struct Case {
    const char* name;
    fs::path link;  // empty: a plain file
    fs::path real;
    fs::perms mode;
  } cases[] = {
      {"plain file",
       {},
       docs / "settings.jsn",
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
      {"relative link", "../synced/progress.jsn", elsewhere / "progress.jsn", fs::perms::all},
      {"absolute link", elsewhere / "abs.jsn", elsewhere / "abs.jsn",
       fs::perms::owner_read | fs::perms::owner_write},
  };
  for (const auto& c : cases) {
    fs::remove(docs / "settings.jsn");
    platform::Files::writePath(c.real, R"({"round":5})");
    fs::permissions(c.real, c.mode);
    if (!c.link.empty()) fs::create_symlink(c.link, docs / "settings.jsn");
    auto& settings = load();
    EXPECT_EQ(settings.get("round"), 5) << c.name;
    ASSERT_TRUE(settings.set("round", 6)) << c.name;
    EXPECT_EQ(fs::is_symlink(docs / "settings.jsn"), !c.link.empty()) << c.name;
    EXPECT_EQ(Json::parse(*platform::Files::readPath(c.real))["round"], 6) << c.name;
    EXPECT_EQ(fs::status(c.real).permissions(), c.mode) << c.name;
    for (const auto& entry : fs::directory_iterator(c.real.parent_path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
  }
  // A first save makes a file for the player alone.
  fs::remove(docs / "settings.jsn");
  ASSERT_TRUE(load().set("round", 2));
  EXPECT_EQ(fs::status(docs / "settings.jsn").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// Many changes, one save: existing keys keep their place, new ones follow in order, a later
// change of a key wins and null removes.
TEST_F(Settings, SetManyAppliesEveryChangeWithOneSave) {
  writeDoc("settings.jsn", R"({"round":4,"remove":2,"skip":1})");
  auto& settings = load();
  const ino_t before = fileInode();
  ASSERT_TRUE(settings.setMany({{"fresh", "a"},
                                {"remove", 7},
                                {"skip", nullptr},
                                {"fresh", "b"},
                                {"gone", 1},
                                {"gone", nullptr},
                                {"absent", nullptr}}));
  EXPECT_NE(fileInode(), before);
  EXPECT_EQ(readDoc("settings.jsn"), R"({"round":4,"remove":7,"fresh":"b"})");
  EXPECT_EQ(settings.get("skip"), Json());
  EXPECT_EQ(settings.get("remove"), 7);
  const ino_t after = fileInode();
  ASSERT_TRUE(settings.setMany({{"remove", 7}, {"absent", nullptr}}));  // nothing changes
  EXPECT_EQ(fileInode(), after);
}

TEST_F(Settings, ABatchSavesOnceWhenTheOutermostCloses) {
  writeDoc("settings.jsn", R"({"round":4})");
  auto& settings = load();
  {
    MgrSettings::Batch outer(settings);
    EXPECT_TRUE(settings.set("maxlevel", 2));
    {
      MgrSettings::Batch inner(settings);
      EXPECT_TRUE(settings.set("remove", 5));
      EXPECT_TRUE(settings.setMany({{"round", 12}}));
    }
    EXPECT_EQ(readDoc("settings.jsn"), R"({"round":4})");  // nothing written yet
    EXPECT_EQ(settings.get("round"), 12);
  }
  EXPECT_EQ(readDoc("settings.jsn"), R"({"round":12,"maxlevel":2,"remove":5})");
  const ino_t after = fileInode();
  {
    MgrSettings::Batch unchanged(settings);
    settings.set("round", 12);
  }
  EXPECT_EQ(fileInode(), after);
}

TEST_F(Settings, UnwritableFolderKeepsTheValueInMemory) {
  auto& settings = load();
  fs::remove_all(docs);
  platform::Files::writePath(docs, "a file where the folder should be");
  EXPECT_FALSE(settings.set("round", 9));
  EXPECT_EQ(settings.get("round"), 9);
}

}  // namespace
