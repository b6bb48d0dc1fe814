// A round stays playable when the pictures of its keys or cells are broken: each such button is
// drawn as a plain rounded box under its letter, can be pressed as before, and the broken picture
// is named in one error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/binary_run.h"
#include "support/dump_query.h"

namespace {

namespace fs = std::filesystem;
using dump_query::element;
using dump_query::textOf;

class BrokenButtonPictures : public BinaryEnv {
 protected:
  // A front layer whose copies of these pictures are cut short (a damaged download, say).
  void breakPictures(const std::vector<std::string>& names) {
    const fs::path layer = dir / "layer";
    for (const auto& name : names) {
      const auto whole = platform::Files::readPath(fs::path(WORDPIC_SOURCE_DIR) / "res" / name);
      ASSERT_TRUE(whole.has_value()) << name;
      fs::create_directories((layer / name).parent_path());
      ASSERT_TRUE(platform::Files::writePath(layer / name, whole->substr(0, 100)));
    }
    resources = {layer.string(), "res"};
  }
  static int linesHolding(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

TEST_F(BrokenButtonPictures, KeysAndCellsWithoutTheirPicturesArePlainBoxesThatStillPlay) {
  struct Case {
    const char* what;
    std::vector<std::string> broken;
    const char* reported;  // the picture the error line names
    double keyWidth, keyHeight, cellWidth;
  } cases[] = {
      // The box takes the size of the pressed picture, which still loads.
      {"the key picture", {"ui/key.png"}, "ui/key.png", 90, 96, 62},
      {"the cell picture", {"ui/grid.png"}, "ui/grid.png", 90, 96, 62},
      {"both key pictures", {"ui/key.png", "ui/key_down.png"}, "ui/key.png", 62, 62, 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    breakPictures(c.broken);
    const BinaryRun run = this->run(
        "setting roundData null\nwait 500\ntap btn_start\nwait 2500\ntap btn_key1\n"
        "dump typed.json\ntap btn_grid1\ndump back.json\nsolve\nwait 1500\ndump solved.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(linesHolding(run.output, "drawn as plain boxes"), 1) << run.output;
    EXPECT_EQ(linesHolding(run.output, std::string("button picture ") + c.reported), 1)
        << run.output;

    const Json typed = state("typed.json");
    const Json key = element(typed, "btn_key2");
    EXPECT_EQ(key["type"], "button");
    EXPECT_EQ(key["width"], c.keyWidth);
    EXPECT_EQ(key["height"], c.keyHeight);
    EXPECT_EQ(element(typed, "btn_grid1")["width"], c.cellWidth);
    EXPECT_NE(textOf(typed, "lbl_grid1"), " ");  // the key's letter went to the first cell
    EXPECT_EQ(textOf(state("back.json"), "lbl_grid1"), " ");  // and the cell gave it back
    EXPECT_EQ(state("solved.json")["popups"], Json::array({"pop_complete"}));
  }
}

}  // namespace
