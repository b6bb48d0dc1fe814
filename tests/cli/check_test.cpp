#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/check.h"
#include "platform/files.h"
#include "platform/json.h"

namespace {

namespace fs = std::filesystem;
using platform::Files;

const fs::path kSource = WORDPIC_SOURCE_DIR;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// A copy of the shipped resource folder that a test may break.
class CheckCopy : public testing::Test {
 public:
  void SetUp() override {
    root =
        fs::temp_directory_path() / ("wordpic-check-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    res = root / "res";
    fs::copy(kSource / "res", res, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root); }

  static std::string testName() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }

  Json readJson(const std::string& name) const {
    return platform::parseJson(Files::readPath(res / name).value_or("")).value_or(Json());
  }
  void writeJson(const std::string& name, const Json& value) const {
    ASSERT_TRUE(Files::writePath(res / name, platform::dumpJson(value, 1)));
  }
  void edit(const std::string& name, const std::function<void(Json&)>& change) const {
    Json value = readJson(name);
    change(value);
    writeJson(name, value);
  }
  std::vector<std::string> problems() const { return cli::checkResourceFolders({res}); }

  int runBinary(const std::string& arguments, std::string* output) const {
    const fs::path out = root / "stdout";
    const std::string command =
        std::string(WORDPIC_BINARY) + " check " + arguments + " >" + out.string();
    const int status = std::system(command.c_str());
    *output = Files::readPath(out).value_or("");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root;
  fs::path res;
};

TEST(CheckShipped, DefaultGameAndEveryVariantHaveNoProblems) {
  const std::vector<std::vector<fs::path>> paths = {
      {kSource / "res"},
      {kSource / "variants/zoom", kSource / "res"},
      {kSource / "variants/four", kSource / "res"},
      {kSource / "variants/riddle", kSource / "res"},
      {kSource / "variants/arabic", kSource / "res"},
  };
  for (const auto& path : paths) {
    ASSERT_TRUE(fs::is_directory(path.front())) << path.front();
    std::string summary;
    const auto lines = cli::checkResourceFolders(path, &summary);
    EXPECT_TRUE(lines.empty()) << path.front() << "\n" << joined(lines);
    EXPECT_NE(summary.find("no problems"), std::string::npos) << summary;
  }
}

TEST_F(CheckCopy, BrokenCopyGetsOneLineForEachProblem) {
  fs::remove(res / "level/2/3.jpg");
  edit("dat/levels.jsn", [](Json& levels) { levels["1"][0]["answer"] = "ABCDEFGH IJKLMNO"; });
  edit("lang/clang_fr.jsn", [](Json& texts) { texts.erase("beat"); });
  edit("scn_guess.tui", [](Json& layout) {
    std::function<void(Json&)> rename = [&](Json& node) {
      if (node.value("id", "") == "btn_key7") node["id"] = "btn_seven";
      if (node.contains("children")) {
        for (auto& child : node["children"]) rename(child);
      }
    };
    rename(layout);
  });
  const auto lines = problems();
  ASSERT_EQ(lines.size(), 4u) << joined(lines);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"dat/levels.jsn", "15 letters"},
      {"level/2/3.jpg", "missing picture"},
      {"lang_fr.jsn", "\"beat\""},
      {"scn_guess.tui", "\"btn_key7\""},
  };
  for (const auto& [file, what] : expected) {
    bool found = false;
    for (const auto& line : lines) {
      found =
          found || (line.find(file) != std::string::npos && line.find(what) != std::string::npos);
    }
    EXPECT_TRUE(found) << file << " / " << what << "\n" << joined(lines);
  }
}

TEST_F(CheckCopy, CommandExitsOneWithProblemLinesAndZeroWithSummary) {
  std::string output;
  EXPECT_EQ(runBinary(res.string(), &output), 0);
  EXPECT_NE(output.find("no problems"), std::string::npos) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;

  fs::remove(res / "audio/s_pop.mp3");
  EXPECT_EQ(runBinary(res.string(), &output), 1);
  EXPECT_NE(output.find("audio/s_pop.mp3: missing"), std::string::npos) << output;
  EXPECT_NE(output.find("1 problem"), std::string::npos) << output;

  EXPECT_EQ(runBinary("", &output), 2);
  EXPECT_EQ(runBinary((root / "nothing-here").string(), &output), 1);
}

// One way of breaking the folder, and a text that the single problem line must hold.
struct Breakage {
  const char* name;
  std::function<void(CheckCopy&)> apply;
  const char* file;
  const char* says;
};

class CheckBreakage : public CheckCopy, public testing::WithParamInterface<std::size_t> {
 public:
  void run(const Breakage& b) {
    b.apply(*this);
    const auto lines = problems();
    ASSERT_EQ(lines.size(), 1u) << b.name << "\n" << joined(lines);
    EXPECT_NE(lines[0].find(b.file), std::string::npos) << b.name << ": " << lines[0];
    EXPECT_NE(lines[0].find(b.says), std::string::npos) << b.name << ": " << lines[0];
  }
};

const std::vector<Breakage>& breakages() {
  static const std::vector<Breakage> cases = {
      {"bool entry that is not a text",
       [](CheckCopy& c) { c.edit("dat/cfgex.jsn", [](Json& j) { j["debug"]["apple"] = false; }); },
       "dat/cfgex.jsn", "not a text"},
      {"entry without a store member",
       [](CheckCopy& c) { c.edit("dat/cfgex.jsn", [](Json& j) { j["appName"].erase("amazon"); }); },
       "dat/cfgex.jsn", "\"amazon\""},
      {"default settings without a hint counter",
       [](CheckCopy& c) { c.edit("dat/defsettings.jsn", [](Json& j) { j.erase("reveal"); }); },
       "dat/defsettings.jsn", "\"reveal\""},
      {"beat table shorter than the catalogue",
       [](CheckCopy& c) {
         c.edit("dat/percent.jsn", [](Json& j) { j = Json::array({0.1, 0.2}); });
       },
       "dat/percent.jsn", "fewer than the"},
      {"beat table that falls",
       [](CheckCopy& c) { c.edit("dat/percent.jsn", [](Json& j) { j[5] = 0.01; }); },
       "dat/percent.jsn", "entry 6 falls"},
      {"answer whose second row is too long",
       [](CheckCopy& c) {
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][1]["answer"] = "ALL OF THE LIGHTS"; });
       },
       "dat/levels.jsn", "more than 7"},
      {"round without ftype",
       [](CheckCopy& c) { c.edit("dat/levels.jsn", [](Json& j) { j["3"][2].erase("ftype"); }); },
       "dat/levels.jsn", "level 3, position 3"},
      {"share picture that is missing",
       [](CheckCopy& c) { fs::remove(c.res / "share/wordpic.jpg"); }, "share/wordpic.jpg",
       "share_image"},
      {"sheet frame that a layout names but the sheet lacks",
       [](CheckCopy& c) { c.edit("ui/icons.jsn", [](Json& j) { j["names"].erase("reveal"); }); },
       "ui/icons.jsn", "\"reveal\""},
      {"nine-slice picture of another size than the layout says",
       [](CheckCopy& c) {
         fs::copy_file(c.res / "ui/badge.png", c.res / "ui/panel_keys.png",
                       fs::copy_options::overwrite_existing);
       },
       "scn_guess.tui", "imagesize"},
      {"label id on a picture",
       [](CheckCopy& c) {
         c.edit("scn_info.tui", [](Json& layout) {
           std::function<void(Json&)> change = [&](Json& node) {
             if (node.value("id", "") == "lbl_content")
               node = {{"type", "rect"}, {"id", "lbl_content"}, {"color", {1, 2, 3}}};
             if (node.contains("children"))
               for (auto& child : node["children"]) change(child);
           };
           change(layout);
         });
       },
       "scn_info.tui", "is a rect"},
      {"bitmap font page that is missing",
       [](CheckCopy& c) { fs::remove(c.res / "fonts/title_0.png"); }, "fonts/title_0.png",
       "page 0"},
      {"layout that is not JSON",
       [](CheckCopy& c) { ASSERT_TRUE(Files::writePath(c.res / "pop_share.tui", "{\"type\": ")); },
       "pop_share.tui", "JSON"},
      {"layout node of a type the loader does not build",
       [](CheckCopy& c) {
         c.edit("pop_share.tui", [](Json& layout) {
           layout["children"].push_back({{"type", "circle"}, {"id", "spr_round"}});
         });
       },
       "pop_share.tui", "unknown type \"circle\""},
      {"sound that is not MP3",
       [](CheckCopy& c) {
         ASSERT_TRUE(Files::writePath(c.res / "audio/s_key.mp3", std::string(400, 'x')));
       },
       "audio/s_key.mp3", "not an MP3"},
      {"language text that no shipped font draws",
       [](CheckCopy& c) {
         c.edit("lang/clang_fr.jsn", [](Json& j) { j["beat"] = "Bravo 中文 中 {1}"; });
       },
       "lang/clang_fr.jsn", "\"beat\" holds \"中\" (U+4E2D), \"文\" (U+6587), which no"},
      {"catalogue description that no shipped font draws",
       [](CheckCopy& c) {
         c.edit("dat/levels.jsn", [](Json& j) { j["2"][0]["desc"] = "a ⿰ b"; });
       },
       "dat/levels.jsn", "level 2, position 1: \"desc\" holds \"⿰\" (U+2FF0)"},
      {"mask that is not a picture",
       [](CheckCopy& c) { ASSERT_TRUE(Files::writePath(c.res / "ads_mask.png", "PNG?")); },
       "ads_mask.png", "not a usable"},
  };
  return cases;
}

TEST_P(CheckBreakage, IsNamedWithItsFile) {
  run(breakages()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckBreakage, testing::Range<std::size_t>(0, breakages().size()));

}  // namespace
