/*
 * Checks reading files through memory mappings: the tests write files into a folder named after
 * the process id, open them with MappedFile::open and compare the mapped bytes with what was
 * written. The fixture makes that folder before a test and removes it with its contents
 * afterwards.
 */
#include "platform/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using platform::MappedFile;

class MappedFileTest : public testing::Test {
 protected:
  MappedFileTest() { fs::create_directories(folder); }
  ~MappedFileTest() override {
    // The error_code overload reports a failed removal here instead of throwing a filesystem error
    // out of a destructor, which would end the test program.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string read(const MappedFile& file) {
    return {reinterpret_cast<const char*>(file.bytes().data()), file.bytes().size()};
  }
  fs::path folder = fs::temp_directory_path() / ("wordpic-mapped-" + std::to_string(::getpid()));
};

TEST_F(MappedFileTest, GivesTheFilesBytesAndKeepsThemThroughAMove) {
  // The explicit length 10 keeps the zero byte (4 + 1 + 5); a plain C string would end after
  // "font".
  const std::string text = std::string("font\0bytes", 10) + std::string(10000, 'x');
  ASSERT_TRUE(platform::Files::writePath(folder / "a.ttf", text));
  auto mapped = MappedFile::open(folder / "a.ttf");
  ASSERT_TRUE(mapped);
  EXPECT_EQ(read(*mapped), text);
  MappedFile moved = std::move(*mapped);
  EXPECT_EQ(read(moved), text);
  EXPECT_TRUE(mapped->bytes().empty());
  fs::remove(folder / "a.ttf");  // the mapping keeps what it mapped
  EXPECT_EQ(read(moved), text);
}

TEST_F(MappedFileTest, NothingForWhatCannotBeMapped) {
  ASSERT_TRUE(platform::Files::writePath(folder / "empty.ttf", ""));
  EXPECT_FALSE(MappedFile::open(folder / "empty.ttf"));
  EXPECT_FALSE(MappedFile::open(folder / "missing.ttf"));
  EXPECT_FALSE(MappedFile::open(folder));  // a folder
}

}  // namespace
