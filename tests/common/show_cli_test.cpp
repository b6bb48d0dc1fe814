/*
 * Runs the built program's show command as a separate process and judges it by its exit status and
 * the PNG it leaves. The fixture puts one valid and one malformed layout into a folder named after
 * the process id and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

int run(const std::string& arguments) {
  const std::string command = std::string(WORDPIC_BINARY) + " show " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  // A child ended by a signal gives -1, so a crash cannot pass for the expected failures 1 and 2.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ShowCli : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wordpic-show-" + std::to_string(::getpid()));
    fs::create_directories(dir / "res");
    platform::Files::writePath(dir / "res/box.tui", R"({"type": "group", "children": [
      {"type": "rect", "id": "r", "color": [255, 0, 0], "boxsize": [20, 10, 0]}]})");
    platform::Files::writePath(dir / "res/bad.tui", "{ not json");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ShowCli, RendersALayoutAtTheAskedSize) {
  const fs::path out = dir / "box.png";
  ASSERT_EQ(run("box.tui --res " + (dir / "res").string() + " --out " + out.string() +
                " --size 640x960 --outline"),
            0);
  auto png = platform::Files::readPath(out);
  ASSERT_TRUE(png);
  ASSERT_GT(png->size(), 24u);
  // The PNG header holds the width and height big-endian at bytes 16 and 20.
  auto be32 = [&](std::size_t at) {
    // Going through uint8_t keeps a signed char from extending its sign into the upper bytes: 640
    // is stored as 00 00 02 80, and 0x80 must count as 128.
    return (std::uint32_t(std::uint8_t((*png)[at])) << 24) |
           (std::uint32_t(std::uint8_t((*png)[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t((*png)[at + 2])) << 8) | std::uint8_t((*png)[at + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 960u);
}

TEST_F(ShowCli, UnreadableLayoutsAndBadArgumentsFail) {
  const std::string res = " --res " + (dir / "res").string() + " --out " + (dir / "x.png").string();
  EXPECT_EQ(run("missing.tui" + res), 1);
  EXPECT_EQ(run("bad.tui" + res), 1);
  EXPECT_FALSE(fs::exists(dir / "x.png"));
  // Status 2 is for bad arguments, here no --res and --out, while 1 is for a layout that cannot be
  // loaded.
  EXPECT_EQ(run("box.tui"), 2);
  EXPECT_EQ(run("box.tui" + res + " --size big"), 2);
}

}  // namespace
