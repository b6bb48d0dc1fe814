/*
 * Checks how resource files are named, read and decoded. A relative name is placed under res/,
 * getResString hands back the stored bytes, and readObjfromFile accepts plain or zzz text and
 * gives nullopt when it cannot deliver a value. The error log is switched on for each test,
 * because its line count tells a silent nullopt from a reported one.
 */
#include <gtest/gtest.h>

#include "common/common_env.h"
#include "common/enc.h"
#include "common/mgr_res.h"

namespace {

class Resources : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    logErrorsToFile();
  }
};

TEST_F(Resources, NamesAndLocations) {
  EXPECT_EQ(mgr_res().getFileName("dat/levels.jsn"), "res/dat/levels.jsn");
  const FileLocation location = mgr_res().getFileNameArray("dat/levels.jsn");
  EXPECT_EQ(location.dir, platform::Folder::Resource);
  writeRes("dat/levels.jsn", "[]");
  EXPECT_EQ(platform::files().read(location.fn, location.dir), "[]");
  EXPECT_EQ(mgr_res().fullPath("dat/levels.jsn"), res / "dat/levels.jsn");
  // A name that climbs out of the resource folder gets no path at all.
  EXPECT_EQ(mgr_res().fullPath("../outside"), std::nullopt);
}

TEST_F(Resources, ResStringIsTheRawBytes) {
  const std::string zzz = enc().toZzz("{\"a\":1}");
  writeRes("dat/x.jsn", zzz);
  EXPECT_EQ(mgr_res().getResString("dat/x.jsn"), zzz);  // the form is not undone here
  EXPECT_EQ(mgr_res().getResString("dat/missing.jsn"), std::nullopt);
}

TEST_F(Resources, ZzzAndPlainFilesGiveEqualValues) {
  // The text opens with a UTF-8 byte order mark, which in the zzz file is encoded along with the
  // rest, so it has to be accepted in both forms.
  const std::string plain = "\xEF\xBB\xBF{\"levels\":[{\"answer\":\"CAT\"}],\"n\":2.5}";
  writeRes("dat/plain.jsn", plain);
  writeRes("dat/scrambled.jsn", enc().toZzz(plain));
  const auto a = mgr_res().readObjfromFile("dat/plain.jsn");
  const auto b = mgr_res().readObjfromFile("dat/scrambled.jsn");
  // Two nullopts would compare equal below, and the last check dereferences a, so the test stops
  // here if nothing was read.
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a, b);
  EXPECT_EQ((*a)["levels"][0]["answer"], "CAT");
}

TEST_F(Resources, MissingFileIsSilentAndBrokenFileLogsTwoLines) {
  EXPECT_EQ(mgr_res().readObjfromFile("dat/missing.jsn"), std::nullopt);
  EXPECT_TRUE(errorLines().empty());
  writeRes("dat/broken.jsn", "{\"levels\": [");
  EXPECT_EQ(mgr_res().readObjfromFile("dat/broken.jsn"), std::nullopt);
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("=================Error in safe_call :safeJsnDecode\t"));
}

// Each cap is one error line naming the file, the cap and what the caller does instead; the
// protected decoder never sees the text.
TEST_F(Resources, FilesOverACapAreRefusedWithOneLine) {
  std::string manyMembers = "{";
  // The loop includes its upper bound: keys "0" to "100000" make 100001 members, one over the cap.
  for (int i = 0; i <= 100'000; ++i) manyMembers += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
  manyMembers += "}";
  std::string manyValues = "[";
  // A million zeros here and the closing one make 1000001 numbers.
  for (int i = 0; i < 1'000'000; ++i) manyValues += "0,";
  manyValues += "0]";
  struct Case {
    const char* name;
    std::string text;
    const char* cap;
  } cases[] = {
      {"deep", std::string(100000, '[') + std::string(100000, ']'), "nests deeper than 64"},
      {"members", manyMembers, "more than 100000 members"},
      {"values", manyValues, "more than 1000000 values"},
      {"zzz members", enc().toZzz(manyMembers), "more than 100000 members"},
  };
  for (const auto& c : cases) {
    writeRes("dat/x.jsn", c.text);
    // Each row starts without a log, so the single line counted below is its own; removing a file
    // that is not there is no error.
    std::filesystem::remove(docs / "error.log");
    // The second argument is the caller's consequence, which ends up after the semicolon in the
    // log line.
    EXPECT_EQ(mgr_res().readObjfromFile("dat/x.jsn", "the game goes on without it"), std::nullopt);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find("res/dat/x.jsn: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.cap), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("; the game goes on without it"), std::string::npos) << lines[0];
  }
}

// A huge file is refused by its size before a byte of it is read (a sparse file: no disk used).
TEST_F(Resources, AHugeFileIsRefusedByItsSizeBeforeItIsRead) {
  writeRes("dat/huge.jsn", "[");
  // 1 << 30 is 1073741824 bytes, 64 times the cap of 16777216.
  std::filesystem::resize_file(res / "dat/huge.jsn", 1ULL << 30);
  std::string why;
  EXPECT_EQ(mgr_res().readObjfromFile("dat/huge.jsn", "skipped", &why), std::nullopt);
  // The reason handed back leaves out the file name, which the log line puts in front of it.
  EXPECT_EQ(why, "is 1073741824 bytes, larger than 16777216 (the cap)");
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("res/dat/huge.jsn: is 1073741824 bytes"), std::string::npos);
}

}  // namespace
