/*
 * Runs the resource checker over the default game and its variants, which must give neither
 * problems nor warnings, and then over temporary folders that the tests have broken. A fixture
 * copies the shipped folder, a case changes something in the copy, and the checker's lines are
 * compared with the expected count, file name and reason. Derived fixtures first cut the catalogue
 * down, so that a table of cases runs quickly and each case yields one line or none. Some tests
 * start the real binary instead, to see its exit code and printed summary. The last fixture puts a
 * nearly empty folder in front of the shipped one to see which of two files is judged.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
#include "platform/render/picture_file.h"

namespace {

namespace fs = std::filesystem;
using platform::Files;

// The shipped folders are only read from here; what the tests write goes below the temporary
// directory.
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
    // The process id and the test's name keep test processes running side by side out of each
    // other's folders. In a parameterised test the name holds a slash, as in
    // "IsNamedWithItsFile/3", so the root may be nested and needs create_directories.
    root =
        fs::temp_directory_path() / ("wordpic-check-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left; a path that does not
    // exist is no error here.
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

  // A file that cannot be read counts as empty text, and text that does not parse gives a null
  // value, so this never fails the test by itself.
  Json readJson(const std::string& name) const {
    return platform::parseJson(Files::readPath(res / name).value_or("")).value_or(Json());
  }
  void writeJson(const std::string& name, const Json& value) const {
    ASSERT_TRUE(Files::writePath(res / name, platform::dumpJson(value, 1)));
  }
  // Reads the whole file, lets `change` alter the value in place and writes it back. The name is
  // relative to the copied resource folder.
  void edit(const std::string& name, const std::function<void(Json&)>& change) const {
    Json value = readJson(name);
    change(value);
    writeJson(name, value);
  }
  std::vector<std::string> problems() const { return cli::checkResourceFolders({res}); }

  // std::system returns a status but no text, so standard output goes to a file that is read back.
  // That file lies in root and not in res, where it would become part of the folder being checked.
  int runBinary(const std::string& arguments, std::string* output) const {
    const fs::path out = root / "stdout";
    const std::string command =
        std::string(WORDPIC_BINARY) + " check " + arguments + " >" + out.string();
    const int status = std::system(command.c_str());
    *output = Files::readPath(out).value_or("");
    // The status is not the exit code itself and has to be unpacked. The -1 for a shell that did
    // not exit normally matches none of the codes 0, 1 and 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Public, like the helpers above, because the case tables below change the copy from lambdas
  // outside the class.
  fs::path root;
  fs::path res;
};

// The default game and every variant, each on the resource path it is played with.
std::vector<std::vector<fs::path>> shippedBuilds() {
  // The folder under test stands first in each path, so the tests name it in their messages
  // through path.front().
  std::vector<std::vector<fs::path>> paths = {{kSource / "res"}};
  for (const char* variant : {"zoom", "four", "riddle", "arabic", "emoji", "french"}) {
    paths.push_back({kSource / "variants" / variant, kSource / "res"});
  }
  return paths;
}

TEST(CheckShipped, DefaultGameAndEveryVariantHaveNoProblems) {
  for (const auto& path : shippedBuilds()) {
    ASSERT_TRUE(fs::is_directory(path.front())) << path.front();
    std::string summary;
    const auto lines = cli::checkResourceFolders(path, &summary);
    EXPECT_TRUE(lines.empty()) << path.front() << "\n" << joined(lines);
    EXPECT_NE(summary.find("no problems"), std::string::npos) << summary;
  }
}

TEST(CheckShipped, DefaultGameAndEveryVariantHaveNoContentWarnings) {
  for (const auto& path : shippedBuilds()) {
    std::vector<std::string> warnings;
    // The problems returned are dropped on purpose: the test before this one already demands that
    // there are none.
    cli::checkResourceFolders(path, nullptr, &warnings);
    EXPECT_TRUE(warnings.empty()) << path.front() << "\n" << joined(warnings);
  }
}

// Breaks four unrelated files at once and wants exactly four lines: no problem may end the check
// early, hide another or be reported twice.
TEST_F(CheckCopy, BrokenCopyGetsOneLineForEachProblem) {
  fs::remove(res / "level/2/3.jpg");
  // 8 + 7 = 15 letters; the blank is not counted.
  edit("dat/levels.jsn", [](Json& levels) { levels["1"][0]["answer"] = "ABCDEFGH IJKLMNO"; });
  edit("lang/clang_fr.jsn", [](Json& texts) { texts.erase("beat"); });
  edit("scn_guess.tui", [](Json& layout) {
    // A std::function captured by reference, since the lambda has to call itself to go down the
    // layout tree. Nodes without an id read as "" and are passed over.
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
  // The order of the lines is left open: each pair needs some line that holds both texts.
  // "lang_fr.jsn" is also part of "clang_fr.jsn", so it matches a line that names either file.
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
  // One newline in all: a folder without problems prints its summary and nothing else.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;

  fs::remove(res / "audio/s_pop.mp3");
  EXPECT_EQ(runBinary(res.string(), &output), 1);
  EXPECT_NE(output.find("audio/s_pop.mp3: missing"), std::string::npos) << output;
  EXPECT_NE(output.find("1 problem"), std::string::npos) << output;

  // No folder at all is a wrong call and gives 2, whereas a folder that does not exist is a
  // problem found and gives 1.
  EXPECT_EQ(runBinary("", &output), 2);
  EXPECT_EQ(runBinary((root / "nothing-here").string(), &output), 1);
}

// One way of breaking the folder, and a text that the single problem line must hold.
struct Breakage {
  // Printed with a failure, since the test itself is named by its index only.
  const char* name;
  std::function<void(CheckCopy&)> apply;
  const char* file;
  const char* says;
};

// The parameter is an index into breakages(), not the case itself.
class CheckBreakage : public CheckCopy, public testing::WithParamInterface<std::size_t> {
 public:
  // The catalogue's first three levels are enough to break (the cases name rounds of levels 1
  // to 3): checking every round's picture in each case would only repeat CheckShipped.
  void SetUp() override {
    // The base makes the copy, so it has to run before the edit.
    CheckCopy::SetUp();
    edit("dat/levels.jsn", [](Json& levels) {
      // The new object is built in full from the old catalogue's members before it replaces it.
      levels = {{"1", levels["1"]}, {"2", levels["2"]}, {"3", levels["3"]}};
    });
  }
  void run(const Breakage& b) {
    b.apply(*this);
    const auto lines = problems();
    // Exactly one line: the breakage must be noticed, and must not set off further complaints
    // about files that are whole. ASSERT, because the lines below read entry 0.
    ASSERT_EQ(lines.size(), 1u) << b.name << "\n" << joined(lines);
    EXPECT_NE(lines[0].find(b.file), std::string::npos) << b.name << ": " << lines[0];
    EXPECT_NE(lines[0].find(b.says), std::string::npos) << b.name << ": " << lines[0];
  }
};

const std::vector<Breakage>& breakages() {
  // Built on the first call, so the table is ready both when the instantiation below asks for its
  // size and when a test asks for a case.
  static const std::vector<Breakage> cases = {
      {"bool entry that is not a text",
       [](CheckCopy& c) { c.edit("dat/cfgex.jsn", [](Json& j) { j["debug"]["apple"] = false; }); },
       "dat/cfgex.jsn", "not a text"},
      {"QA build's stand-in switch that is no bool entry",
       [](CheckCopy& c) {
         // The entry has all its members and only its type is wrong, so the type is the one thing
         // to complain about.
         c.edit("dat/cfgex.jsn", [](Json& j) {
           j["standInAds"] = {{"type", "string"},
                              {"default", "on"},
                              {"apple", ""},
                              {"google", ""},
                              {"amazon", ""}};
         });
       },
       "dat/cfgex.jsn", "\"standInAds\" must be of type \"bool\""},
      {"entry without a store member",
       [](CheckCopy& c) { c.edit("dat/cfgex.jsn", [](Json& j) { j["appName"].erase("amazon"); }); },
       "dat/cfgex.jsn", "\"amazon\""},
      {"default settings without a hint counter",
       [](CheckCopy& c) { c.edit("dat/defsettings.jsn", [](Json& j) { j.erase("reveal"); }); },
       "dat/defsettings.jsn", "\"reveal\""},
      {"beat table shorter than the catalogue",
       [](CheckCopy& c) {
         // Two entries cannot cover even level 1, which has at least five rounds.
         c.edit("dat/percent.jsn", [](Json& j) { j = Json::array({0.1, 0.2}); });
       },
       "dat/percent.jsn", "fewer than the"},
      {"beat table that falls",
       [](CheckCopy& c) { c.edit("dat/percent.jsn", [](Json& j) { j[5] = 0.01; }); },
       "dat/percent.jsn", "entry 6 falls"},
      {"answer whose second row is too long",
       [](CheckCopy& c) {
         // 3 + 2 + 3 + 6 = 14 letters, one fewer than the answer reported for its length above;
         // here it is the split into rows of at most 7 that fails.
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
         // The replacement is a whole, readable picture and only its size differs, so the line
         // names the layout that states the size and not the picture.
         fs::copy_file(c.res / "ui/badge.png", c.res / "ui/panel_keys.png",
                       fs::copy_options::overwrite_existing);
       },
       "scn_guess.tui", "imagesize"},
      {"label id on a picture",
       [](CheckCopy& c) {
         c.edit("scn_info.tui", [](Json& layout) {
           std::function<void(Json&)> change = [&](Json& node) {
             // The node is replaced as a whole but keeps its id. The new one has no children, so
             // the walk ends there.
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
           // Apart from its type the node is well formed, and it is added to the others, so no id
           // that the game needs goes missing.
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
         // "中" occurs twice in the text but must be listed once, followed by "文".
         c.edit("lang/clang_fr.jsn", [](Json& j) { j["beat"] = "Bravo 中文 中 {1}"; });
       },
       "lang/clang_fr.jsn", "\"beat\" holds \"中\" (U+4E2D), \"文\" (U+6587), which no"},
      {"video wait text that leaves out its minutes",
       [](CheckCopy& c) {
         c.edit("lang/lang_fr.jsn", [](Json& j) { j["adswait_message"] = "Dans une minute."; });
       },
       "lang/lang_fr.jsn", "\"adswait_message\" leaves out {1}"},
      {"catalogue description that no shipped font draws",
       [](CheckCopy& c) {
         c.edit("dat/levels.jsn", [](Json& j) { j["2"][0]["desc"] = "a ⿰ b"; });
       },
       "dat/levels.jsn", "level 2, position 1: \"desc\" holds \"⿰\" (U+2FF0)"},
      {"bitmap-font glyph far outside its page",
       [](CheckCopy& c) {
         std::string font = *Files::readPath(c.res / "fonts/title.fnt");
         // Edits the text in place: the first "x=" after the start of glyph 33 is its own. Four
         // characters are replaced, and the blank at the end of the new text keeps the next field
         // apart. 2147483647 is the largest signed 32-bit number, so adding the glyph's width in
         // that type would overflow.
         const std::size_t glyph = font.find("char id=33");
         font.replace(font.find("x=", glyph), 4, "x=2147483647 ");
         ASSERT_TRUE(Files::writePath(c.res / "fonts/title.fnt", font));
       },
       "fonts/title.fnt", "the glyph 33 reaches outside its page picture"},
      {"bitmap font cut in half",
       [](CheckCopy& c) {
         const std::string font = *Files::readPath(c.res / "fonts/title.fnt");
         // The count of 95 stands near the top and survives the cut, while part of the lines it
         // announces is gone.
         ASSERT_TRUE(Files::writePath(c.res / "fonts/title.fnt", font.substr(0, font.size() / 2)));
       },
       "fonts/title.fnt", "says it has 95 char lines but has"},
      {"layout that is a link loop",
       [](CheckCopy& c) { fs::create_symlink("extra.tui", c.res / "extra.tui"); }, "extra.tui",
       "cannot be read: Too many levels of symbolic links"},
      {"layout that includes a bomb",
       [](CheckCopy& c) {
         // Eight small files, of which each of the first seven includes the next one ten times.
         // Fully unfolded that makes 10^7 = 10,000,000 copies of the last layout, so the check has
         // to stop at its cap and cannot count to the end.
         for (int level = 1; level <= 8; ++level) {
           Json layout = {{"type", "group"}, {"children", Json::array()}};
           // The test on `level` leaves the eighth layout empty. Otherwise it would name a ninth
           // file that does not exist, which is a different problem.
           for (int i = 0; level < 8 && i < 10; ++i) {
             layout["children"].push_back(
                 {{"type", "tui"}, {"tui", "bomb/" + std::to_string(level + 1) + ".tui"}});
           }
           fs::create_directories(c.res / "bomb");
           c.writeJson("bomb/" + std::to_string(level) + ".tui", layout);
         }
         c.edit("pop_share.tui", [](Json& layout) {
           layout["children"].push_back({{"type", "tui"}, {"tui", "bomb/1.tui"}});
         });
       },
       "pop_share.tui", "more than 5000 layout nodes with its included layouts (the cap)"},
      {"sheet frame at a fractional position",
       [](CheckCopy& c) {
         // Index 0 is reported as frame 1: the messages count from 1.
         c.edit("ui/icons.jsn", [](Json& j) { j["options"]["frames"][0]["x"] = 0.5; });
       },
       "ui/icons.jsn", "frame 1 is not a rectangle {x, y, width, height} of whole pixels"},
      {"sheet frame at a huge position",
       [](CheckCopy& c) {
         // A whole number this time, but far beyond the 32-bit range of about 2.1e9.
         c.edit("ui/icons.jsn", [](Json& j) { j["options"]["frames"][1]["y"] = 1e12; });
       },
       "ui/icons.jsn", "frame 2 is not a rectangle"},
      {"round picture cut in half",
       [](CheckCopy& c) {
         const std::string jpeg = *Files::readPath(c.res / "level/1/2.jpg");
         // The first half keeps the start of the file with its header, so the damage shows only
         // once the picture data runs out.
         ASSERT_TRUE(Files::writePath(c.res / "level/1/2.jpg", jpeg.substr(0, jpeg.size() / 2)));
       },
       "level/1/2.jpg", "damaged picture (cut short)"},
      {"beat table of a gigabyte",
       [](CheckCopy& c) { fs::resize_file(c.res / "dat/percent.jsn", 1ULL << 30); },
       "dat/percent.jsn", "is 1073741824 bytes, larger than 16777216 (the cap)"},
      {"answer with two blanks in a row",
       [](CheckCopy& c) {
         // Index 4 is position 5 of level 1. The word is split by two blanks and is short enough
         // for a row, so only the blanks are wrong.
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][4]["answer"] = "FR  OG"; });
       },
       "dat/levels.jsn", "holds two blanks in a row"},
      {"answer with a trailing blank",
       [](CheckCopy& c) {
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][4]["answer"] = "FROG "; });
       },
       "dat/levels.jsn", "ends with a blank"},
      {"sound that is an ID3 tag and noise",
       [](CheckCopy& c) {
         // The length is given because the text holds zero bytes and would otherwise end after the
         // fourth character. These 10 bytes are a complete ID3 header whose tag size is 0, so
         // audio should follow at once.
         std::string noise("ID3\x03\0\0\0\0\0\0", 10);
         // Noise that is the same on every run: 13, 151 and so on. The remainder is at most 250,
         // so the byte 0xFF, with which every MPEG frame begins, cannot occur by chance.
         for (int i = 0; i < 4000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
         ASSERT_TRUE(Files::writePath(c.res / "audio/s_key.mp3", noise));
       },
       "audio/s_key.mp3", "not an MP3 file (no MPEG audio frame after the tag)"},
      {"sound that is a folder",
       [](CheckCopy& c) {
         // The file has to go first, as a folder cannot be created under a name in use.
         fs::remove(c.res / "audio/s_pop.mp3");
         fs::create_directory(c.res / "audio/s_pop.mp3");
       },
       "audio/s_pop.mp3", "is a folder, not a file"},
      {"sound that is a FIFO",
       [](CheckCopy& c) {
         fs::remove(c.res / "audio/s_pop.mp3");
         // An ordinary open of a FIFO for reading waits until someone writes to it. The check has
         // to recognise the file's type beforehand, or this case would hang.
         ASSERT_EQ(::mkfifo((c.res / "audio/s_pop.mp3").c_str(), 0600), 0);
       },
       "audio/s_pop.mp3", "is not a regular file"},
      {"mask that is not a picture",
       [](CheckCopy& c) { ASSERT_TRUE(Files::writePath(c.res / "ads_mask.png", "PNG?")); },
       "ads_mask.png", "not a usable"},
  };
  return cases;
}

TEST_P(CheckBreakage, IsNamedWithItsFile) {
  run(breakages()[GetParam()]);
}

// The range excludes its end, so a case added to the table gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, CheckBreakage, testing::Range<std::size_t>(0, breakages().size()));

// Content warnings, on a copy whose catalogue is a small one of our own: one level of five short
// answers over the shipped game's first five pictures, which checks without a warning.
class CheckContent : public CheckCopy {
 public:
  void SetUp() override {
    CheckCopy::SetUp();
    Json level = Json::array();
    // Five rounds, because a level with fewer draws a warning of its own. The answers are short
    // and all different for the same reason.
    for (const char* answer : {"CAT", "DOG", "FOX", "PIG", "BEE"}) {
      level.push_back({{"answer", answer}, {"ftype", ".jpg"}, {"type", "Animal"}});
    }
    writeJson("dat/levels.jsn", {{"1", level}});
  }
  std::vector<std::string> warnings() const {
    std::vector<std::string> lines;
    const auto found = cli::checkResourceFolders({res}, nullptr, &lines);
    // A case here may cause warnings but no problems. EXPECT is used because ASSERT cannot leave a
    // function that returns a value.
    EXPECT_TRUE(found.empty()) << joined(found);
    return lines;
  }
  // Writes a PNG picture whose pixel (x, y) is colour(x, y) as 0xRRGGBB, fully opaque.
  void writePicture(const std::string& name, int w, int h,
                    const std::function<std::uint32_t(int, int)>& colour) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
      // The pitch is the length of a row in bytes and may exceed w * 4, so the row is found by
      // bytes before it is treated as pixels.
      auto* row =
          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | colour(x, y);
    }
    const auto bytes = platform::encodePicture(s, platform::PictureFormat::Png);
    // Freed before the checks, since a failing ASSERT returns at once and would leak the surface.
    SDL_FreeSurface(s);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(Files::writePath(res / name, *bytes));
  }
  // Round 2 shows level/1/2.png instead.
  void usePicture2(const std::function<std::uint32_t(int, int)>& colour, int w = 400, int h = 400) {
    writePicture("level/1/2.png", w, h, colour);
    // Position 2 is index 1. The new extension makes the round take the PNG, while 2.jpg stays in
    // the folder unused by it.
    edit("dat/levels.jsn", [](Json& j) { j["1"][1]["ftype"] = ".png"; });
  }
};

// A soft backdrop from white to light blue, as the round pictures have, with a dark square of
// `side` pixels in its middle.
std::function<std::uint32_t(int, int)> squareOnBackdrop(int side) {
  return [side](int x, int y) -> std::uint32_t {
    // Centred for a picture 400 wide: side 120 covers 140 to 259, which is the 30% expected below,
    // and side 300 covers 75%. With side 0 no pixel is both >= 200 and < 200, so only the backdrop
    // is left.
    const int lo = 200 - side / 2;
    if (x >= lo && x < lo + side && y >= lo && y < lo + side) return 0x202830;
    // Red falls from 255 at the left edge to 255 - 49 = 206 at x = 399, in steps of at most 1
    // between neighbours, so the backdrop has no edge that could pass for a subject.
    const auto fade = static_cast<std::uint32_t>(255 - x * 50 / 400);
    return (fade << 16) | (std::uint32_t{235} << 8) | 0xFA;
  };
}

// One change to the small catalogue and the text its one warning holds (none: no warning).
struct ContentCase {
  const char* name;
  std::function<void(CheckContent&)> apply;
  const char* file;
  // nullptr asks for silence, and `file` is not looked at then.
  const char* says;
};

const std::vector<ContentCase>& contentCases() {
  // The first case changes nothing. It shows that the small catalogue is silent by itself, on
  // which the count of one warning in the other cases rests.
  static const std::vector<ContentCase> cases = {
      {"the small catalogue as it is", [](CheckContent&) {}, "", nullptr},
      {"word longer than a grid row",
       [](CheckContent& c) {
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][0]["answer"] = "HEDGEHOG"; });
       },
       "dat/levels.jsn", "level 1, position 1: the word \"HEDGEHOG\" has 8 letters"},
      {"long words in two rows of their own",
       [](CheckContent& c) {
         // 7 and 6 letters: each word just fits a row of 7.
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][0]["answer"] = "PRAYING MANTIS"; });
       },
       "", nullptr},
      {"short words that still break inside one",
       [](CheckContent& c) {
         // No word is long, but with the blanks counted "IN A BIG" takes 8 places and "BIG RED
         // HAT" 11, so no cut between words leaves two rows of at most 7.
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][0]["answer"] = "IN A BIG RED HAT"; });
       },
       "dat/levels.jsn", "\"IN A BIG RED HAT\" does not fit the grid rows word by word"},
      {"picture much smaller than its box",
       [](CheckContent& c) {
         // Squares of 8 pixels in black and white fill the picture to its edges, so it cannot also
         // count as mostly empty.
         c.usePicture2([](int x, int y) { return (x / 8 + y / 8) % 2 ? 0 : 0xFFFFFF; }, 200, 150);
       },
       "level/1/2.png", "200 x 150 pixels, much smaller than its 400 x 400 box"},
      {"picture of a small subject on a soft backdrop",
       [](CheckContent& c) { c.usePicture2(squareOnBackdrop(120)); }, "level/1/2.png",
       // The square's 120 pixels, as the rows and columns looked at find them.
       "mostly empty: what it shows spans 30% of its width and 30% of its height"},
      {"picture of a large subject on a soft backdrop",
       [](CheckContent& c) { c.usePicture2(squareOnBackdrop(300)); }, "", nullptr},
      {"picture that is only the backdrop",
       [](CheckContent& c) { c.usePicture2(squareOnBackdrop(0)); }, "level/1/2.png",
       "spans 0% of its width"},
      {"two rounds with one picture",
       [](CheckContent& c) {
         fs::copy_file(c.res / "level/1/1.jpg", c.res / "level/1/3.jpg",
                       fs::copy_options::overwrite_existing);
       },
       "level/1/3.jpg", "level 1, position 3 shows the same picture as level 1, position 1"},
      {"two rounds whose pictures are only as long as each other",
       [](CheckContent& c) {
         // The copy's header says another pixel density: the same length, other bytes.
         auto bytes = Files::readPath(c.res / "level/1/1.jpg").value_or("");
         ASSERT_GT(bytes.size(), 16u);
         // In a JFIF file the name stands at offset 6, and byte 15 is the low byte of the
         // horizontal density. Raising it leaves the picture data alone, so the file stays whole
         // and differs in one byte. Pictures must therefore be compared by content and not by
         // length.
         ASSERT_EQ(bytes.substr(6, 4), "JFIF");
         bytes[15] = static_cast<char>(bytes[15] + 1);
         ASSERT_TRUE(Files::writePath(c.res / "level/1/3.jpg", bytes));
       },
       "", nullptr},
      {"two rounds with one answer",
       [](CheckContent& c) {
         // Without its blank this is "CAT", the answer of position 1: blanks do not make two
         // answers different.
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][3]["answer"] = "C AT"; });
       },
       "dat/levels.jsn",
       "level 1, position 4: the answer \"C AT\" is also the answer of level 1, position 1"},
      {"answer letter the key pad never offers",
       [](CheckContent& c) {
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][0]["answer"] = "ÉTÉ"; });
       },
       "dat/levels.jsn", "holds \"É\", which is not among the build's letters"},
      {"answer letter among the build's choice letters",
       [](CheckContent& c) {
         c.edit("dat/levels.jsn", [](Json& j) { j["1"][0]["answer"] = "ÉTÉ"; });
         // The same answer as in the case before. Offering "É" as a choice letter is all it takes
         // to silence the warning.
         c.edit("dat/cfgex.jsn", [](Json& j) { j["choice_letters"]["default"] = "É"; });
       },
       "", nullptr},
      {"level of four rounds",
       [](CheckContent& c) {
         c.edit("dat/levels.jsn", [](Json& j) {
           for (const char* answer : {"ANT", "OWL", "YAK", "EMU"}) {
             // The catalogue has no level 2 yet; the first push_back creates its list. The
             // pictures for these rounds come from the copied level/2 folder, and the answers
             // differ from those of level 1, so the count of rounds is the only complaint.
             j["2"].push_back({{"answer", answer}, {"ftype", ".jpg"}, {"type", "Animal"}});
           }
         });
       },
       "dat/levels.jsn", "level 2 has only 4 rounds, fewer than 5"},
  };
  return cases;
}

class CheckContentCase : public CheckContent, public testing::WithParamInterface<std::size_t> {};

TEST_P(CheckContentCase, WarnsOnceWithTheRoundAndWhy) {
  const ContentCase& c = contentCases()[GetParam()];
  c.apply(*this);
  const auto lines = warnings();
  if (c.says == nullptr) {
    EXPECT_TRUE(lines.empty()) << c.name << "\n" << joined(lines);
    return;
  }
  // One change, one warning. The marker checked below is what tells a warning from a problem line.
  ASSERT_EQ(lines.size(), 1u) << c.name << "\n" << joined(lines);
  EXPECT_NE(lines[0].find(c.file), std::string::npos) << c.name << ": " << lines[0];
  EXPECT_NE(lines[0].find(": warning: "), std::string::npos) << c.name << ": " << lines[0];
  EXPECT_NE(lines[0].find(c.says), std::string::npos) << c.name << ": " << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckContentCase,
                         testing::Range<std::size_t>(0, contentCases().size()));

TEST_F(CheckContent, CommandPrintsWarningsAndStillExitsZero) {
  edit("dat/levels.jsn", [](Json& j) { j["1"][0]["answer"] = "HEDGEHOG"; });
  std::string output;
  // A warning alone leaves the exit code at 0; only a problem turns it into 1.
  EXPECT_EQ(runBinary(res.string(), &output), 0);
  EXPECT_NE(output.find("warning: level 1, position 1"), std::string::npos) << output;
  EXPECT_NE(output.find("no problems, 1 warning"), std::string::npos) << output;

  fs::remove(res / "audio/s_pop.mp3");
  EXPECT_EQ(runBinary(res.string(), &output), 1);
  // The long word is still in place, so the summary has to count both kinds side by side.
  EXPECT_NE(output.find("1 problem, 1 warning"), std::string::npos) << output;
}

}  // namespace

// A front folder that holds a name in any form stands for it: a broken file there is named with
// what is wrong, never passed by for the file behind it. The optional mask of the zoom-in area
// is one of them: present in any form, it is checked.
class CheckLayer : public testing::Test {
 protected:
  void SetUp() override {
    layer =
        fs::temp_directory_path() / ("wordpic-check-layer-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(layer);
    // The cases plant their files straight into this folder, so it has to exist. Otherwise the
    // layer is empty and everything else is found in the shipped folder behind it.
    fs::create_directories(layer / "level/1");
  }
  void TearDown() override { fs::remove_all(layer); }
  fs::path layer;
};

TEST_F(CheckLayer, ABrokenFileInTheFrontFolderIsNamed) {
  struct Case {
    const char* name;
    const char* file;
    // Receives the full path to create. The link loops use the bare file name as their target,
    // which is resolved in the link's own folder, so the link points to itself.
    std::function<void(const fs::path&)> plant;
    const char* says;
  } cases[] = {
      {"picture that is a link to nothing", "level/1/2.jpg",
       [](const fs::path& p) { fs::create_symlink("nowhere.jpg", p); },
       "is a link to a missing file"},
      {"picture that is a link loop", "level/1/2.jpg",
       [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "cannot be read: Too many levels of symbolic links"},
      {"picture that is a folder", "level/1/2.jpg",
       [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
      {"picture that is a FIFO", "level/1/2.jpg",
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
      {"optional mask that is a link loop", "guessimage_mask.png",
       [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "cannot be read: Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    const fs::path file = layer / c.file;
    // Removes a link itself and not what it points to, so loops and dangling links go as well.
    fs::remove_all(file);
    c.plant(file);
    const auto lines = cli::checkResourceFolders({layer, kSource / "res"});
    ASSERT_EQ(lines.size(), 1u) << c.name << "\n" << joined(lines);
    // The full path inside the layer is wanted: a line about the file of the same name in the
    // shipped folder would not match.
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << c.name << ": " << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << c.name << ": " << lines[0];
    // All cases share one layer. A broken picture left behind would add a second line to the
    // mask's case.
    fs::remove_all(file);
  }
}
