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
  EXPECT_EQ(mgr_res().fullPath("../outside"), std::nullopt);
}

TEST_F(Resources, ResStringIsTheRawBytes) {
  const std::string zzz = enc().toZzz("{\"a\":1}");
  writeRes("dat/x.jsn", zzz);
  EXPECT_EQ(mgr_res().getResString("dat/x.jsn"), zzz);  // the form is not undone here
  EXPECT_EQ(mgr_res().getResString("dat/missing.jsn"), std::nullopt);
}

TEST_F(Resources, ZzzAndPlainFilesGiveEqualValues) {
  const std::string plain = "\xEF\xBB\xBF{\"levels\":[{\"answer\":\"CAT\"}],\"n\":2.5}";
  writeRes("dat/plain.jsn", plain);
  writeRes("dat/scrambled.jsn", enc().toZzz(plain));
  const auto a = mgr_res().readObjfromFile("dat/plain.jsn");
  const auto b = mgr_res().readObjfromFile("dat/scrambled.jsn");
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

TEST_F(Resources, HugeOrDeepFilesAreRefusedNotCrashedOn) {
  writeRes("dat/deep.jsn", std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_EQ(mgr_res().readObjfromFile("dat/deep.jsn"), std::nullopt);
  EXPECT_EQ(errorLines().size(), 2u);
}

}  // namespace
