/*
 * Pins down the sptools helpers with small tables of inputs and expected results: JSON tables,
 * text splitting, versions, files and platform checks. The table and text tests run without any
 * environment; the file and platform tests use CommonEnv for a document folder, the error log and
 * the configuration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/sptools.h"
#include "platform/device.h"
#include "platform/files.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(SptoolsTables, CopySizeAndRemove) {
  Json table = Json::parse(R"({"list":[1,2],"n":1})");
  Json copy = sptools::table_copy(table);
  copy["list"].push_back(3);
  EXPECT_EQ(table["list"].size(), 2u);  // the copy's list is a different list
  EXPECT_EQ(sptools::table_copy(table), table);

  Json keys = Json::object();
  for (int k = 1; k <= 14; ++k) keys[std::to_string(k)] = "A";
  EXPECT_EQ(sptools::table_size(keys), 14u);
  EXPECT_EQ(sptools::table_size(Json::object()), 0u);
  EXPECT_EQ(sptools::table_size(Json::array({1, 2, 3})), 3u);
  // A plain value counts as 0, whereas Json's own size() gives 1 for a string.
  EXPECT_EQ(sptools::table_size(Json("text")), 0u);

  Json list = Json::array({3, 5, 3});
  // One call removes one match: of 3, 5, 3 the first 3 goes and the last stays.
  EXPECT_TRUE(sptools::tableRemoveValue(list, 3));
  EXPECT_EQ(list, Json::array({5, 3}));
  EXPECT_FALSE(sptools::tableRemoveValue(list, 4));
  Json notAList = Json::object();
  EXPECT_FALSE(sptools::tableRemoveValue(notAList, 4));
}

TEST(SptoolsText, SplitString) {
  // Empty pieces are kept, so a separator at either end adds an empty piece and an empty text
  // gives one. A longer separator is matched as a whole.
  const struct {
    const char* text;
    const char* separator;
    Pieces pieces;
  } cases[] = {
      {"A  B", " ", {"A", "", "B"}},
      {"ABC", " ", {"ABC"}},
      {",a,", ",", {"", "a", ""}},
      {"", ",", {""}},
      {"a|b|c", "|", {"a", "b", "c"}},
      {"1.2.", ".", {"1", "2", ""}},
      {"ab<>cd<>", "<>", {"ab", "cd", ""}},
      {"AB\xd8\xb9", "", {"A", "B", "\xd8\xb9"}},  // characters, not bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sptools::splitString(c.text, c.separator), c.pieces) << c.text;
  }
}

TEST(SptoolsText, PrefixesAndSuffixes) {
  EXPECT_TRUE(sptools::beginWith("zzzabc", "zzz"));
  EXPECT_FALSE(sptools::beginWith("zz", "zzz"));
  EXPECT_TRUE(sptools::beginWith("any", ""));
  struct Case {
    std::string_view text, prefix, suffix;
  };
  // getSuffix drops as many characters as the prefix has, whatever they are: "abc12" loses three
  // for a prefix of three accented letters, though that prefix takes six bytes. A prefix as long
  // as the text, or longer, leaves nothing.
  for (const auto& [text, prefix, suffix] : std::initializer_list<Case>{
           {"btn_key12", "btn_key", "12"},
           {"xxx_key12", "btn_key", "12"},  // the prefix is not compared
           {"ab", "abc", ""},
           {"ab", "ab", ""},
           {"\u00e9\u00e9\u00e912", "abc", "12"},  // characters are counted, not bytes
           {"abc12", "\u00e9\u00e9\u00e9", "12"},
           {"lbl_\u0645\u062b", "lbl_", "\u0645\u062b"},
       }) {
    EXPECT_EQ(sptools::getSuffix(text, prefix), suffix) << text << " / " << prefix;
  }
}

TEST(SptoolsText, DotVersionToNumber) {
  // Later parts become decimal places, so 7.1.2 gives 7 + 1/10 + 2/100 = 7.12. Letters around the
  // numbers are ignored, and a text without digits gives 0.
  const std::pair<std::optional<std::string_view>, double> cases[] = {
      {"7.1.2", 7.12}, {"10.3", 10.3}, {"8.0 (beta)", 8}, {std::nullopt, 0},
      {"beta", 0},     {"", 0},        {"3", 3},          {"v1.2 (Beta-rc_)", 1.2},
  };
  for (const auto& [version, number] : cases) {
    EXPECT_DOUBLE_EQ(sptools::dotVertoNumber(version), number) << version.value_or("nothing");
  }
  // The second argument takes the place of 10: 1 + 5/100 = 1.05.
  EXPECT_DOUBLE_EQ(sptools::dotVertoNumber("1.5", 100), 1.05);
}

class SptoolsFiles : public CommonEnv {};

TEST_F(SptoolsFiles, CopyAndExists) {
  // The explicit length is needed because the text holds a zero byte, at which a C string would
  // end.
  writeDoc("a.bin", std::string("x\0y\xff", 4));
  EXPECT_TRUE(sptools::fileExists(docs / "a.bin"));
  EXPECT_FALSE(sptools::fileExists(docs / "missing"));
  EXPECT_FALSE(sptools::fileExists(docs));  // a folder is no file
  EXPECT_TRUE(sptools::copyFile(docs / "a.bin", docs / "b.bin"));
  EXPECT_EQ(readDoc("b.bin"), std::string("x\0y\xff", 4));
  writeDoc("empty", "");
  // An empty source needs its own check: streaming an empty file buffer sets failbit, which could
  // be taken for a failed copy.
  EXPECT_TRUE(sptools::copyFile(docs / "empty", docs / "c.bin"));

  writeDoc("dest", "old content");
  EXPECT_FALSE(sptools::copyFile(docs / "missing", docs / "dest"));
  EXPECT_EQ(readDoc("dest"), "");  // emptied even though the source is missing
  EXPECT_FALSE(sptools::copyFile(docs / "a.bin", root / "no-folder/x"));
}

TEST_F(SptoolsFiles, JsonLoading) {
  logErrorsToFile();
  // The first three bytes are a UTF-8 byte order mark, which must not spoil the decoding.
  writeDoc("ok.jsn", "\xEF\xBB\xBF{\"a\":[1,2]}");
  writeDoc("bad.jsn", "{\"a\":");
  EXPECT_EQ(sptools::loadJsnfromFile(docs / "ok.jsn"), Json::parse(R"({"a":[1,2]})"));
  EXPECT_EQ(sptools::loadJsnfromFile(docs / "missing.jsn"), std::nullopt);
  EXPECT_EQ(sptools::loadJsnfromFile(std::nullopt), std::nullopt);
  EXPECT_EQ(sptools::safeJsnDecode(std::nullopt), std::nullopt);
  EXPECT_TRUE(errorLines().empty());  // nothing to decode is no error
  EXPECT_EQ(sptools::loadJsnfromFile(docs / "bad.jsn"), std::nullopt);
  const auto lines = errorLines();
  // Both lines come from the one broken file; the calls before it logged nothing.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with(" =================Error in safe_call :safeJsnDecode\t"));
  EXPECT_EQ(sptools::loadStringfromFile(docs / "bad.jsn"), "{\"a\":");
}

TEST_F(SptoolsFiles, PlatformTests) {
  const struct {
    // The pretend setting makes isiOS true on the simulator but leaves isRealiOS and isApple
    // false. Kindle counts as Android, with the setting on or off being no matter for isiOS there.
    const char* profile;
    bool pretend;
    bool android, realIos, simulator, ios;
  } cases[] = {
      {"desktop", false, false, false, false, false},
      {"android", false, true, false, false, false},
      {"kindle", true, true, false, false, false},
      {"iphone", false, false, true, false, true},
      {"simulator", false, false, false, true, false},
      {"simulator", true, false, false, true, true},
  };
  for (const auto& c : cases) {
    platform::device().use(*platform::findProfile(c.profile));
    // Set for each row, or the value of the row before would carry over.
    configure({{"simulatorpretendios", c.pretend}});
    EXPECT_EQ(sptools::isAndroid(), c.android) << c.profile;
    EXPECT_EQ(sptools::isRealiOS(), c.realIos) << c.profile;
    EXPECT_EQ(sptools::isApple(), c.realIos) << c.profile;
    EXPECT_EQ(sptools::isSimulator(), c.simulator) << c.profile;
    EXPECT_EQ(sptools::isiOS(), c.ios) << c.profile << " pretend " << c.pretend;
  }
}

}  // namespace
