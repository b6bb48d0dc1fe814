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

TEST_F(Settings, StaleTemporaryFilesOfAKilledSaveAreRemoved) {
  writeDoc("settings.jsn", R"({"round":4})");
  writeDoc("settings.jsn.Ab12Cd", R"({"rou)");
  writeDoc("settings.jsn.backup-by-player", "kept");
  EXPECT_EQ(load().get("round"), 4);
  EXPECT_FALSE(fs::exists(docs / "settings.jsn.Ab12Cd"));
  EXPECT_TRUE(fs::exists(docs / "settings.jsn.backup-by-player"));
}

TEST_F(Settings, UnwritableFolderKeepsTheValueInMemory) {
  auto& settings = load();
  fs::remove_all(docs);
  platform::Files::writePath(docs, "a file where the folder should be");
  EXPECT_FALSE(settings.set("round", 9));
  EXPECT_EQ(settings.get("round"), 9);
}

}  // namespace
