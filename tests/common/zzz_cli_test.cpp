/*
 * Runs the built program's zzz command through the shell and checks its exit status, its error
 * text and the files it writes. The status is 0 for success, 1 for input that cannot be used and 2
 * for wrong arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/common_env.h"
#include "platform/files.h"

namespace {

using platform::Files;

class ZzzCommand : public CommonEnv {
 protected:
  // The arguments reach the shell unquoted, so paths in them must not contain spaces. Each run
  // overwrites the stderr file, so stderrText() shows the latest run. A program that did not exit
  // normally gives -1.
  int run(const std::string& arguments) const {
    const std::string command =
        std::string(WORDPIC_BINARY) + " zzz " + arguments + " 2>" + (root / "stderr").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string stderrText() const { return Files::readPath(root / "stderr").value_or(""); }
  std::string at(const char* name) const { return (root / name).string(); }
};

TEST_F(ZzzCommand, EncodeThenDecodeGivesEveryByteBack) {
  std::string bytes;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  }
  // Covers 768 bytes with each value three times, an empty file, and a line end that must not be
  // translated.
  for (const std::string& content : {bytes, std::string(), std::string("{\"a\":1}\r\n")}) {
    ASSERT_TRUE(Files::writePath(root / "a", content));
    ASSERT_EQ(run("encode " + at("a") + " " + at("b")), 0) << stderrText();
    ASSERT_EQ(run("decode " + at("b") + " " + at("c")), 0) << stderrText();
    const auto encoded = Files::readPath(root / "b").value_or("");
    // The encoded form adds three bytes, so an empty file becomes just "zzz".
    EXPECT_EQ(encoded.size(), content.size() + 3);
    EXPECT_TRUE(encoded.starts_with("zzz"));
    EXPECT_EQ(Files::readPath(root / "c"), content);
  }
}

TEST_F(ZzzCommand, BadArgumentsPrintUsageAndExitTwo) {
  for (const char* arguments : {"", "encode", "encode a", "squash a b", "encode a b c"}) {
    EXPECT_EQ(run(arguments), 2) << arguments;
    EXPECT_NE(stderrText().find("usage: wordpic zzz encode|decode IN OUT"), std::string::npos);
  }
}

TEST_F(ZzzCommand, UnreadableOrPlainInputFailsWithOneLine) {
  EXPECT_EQ(run("encode " + at("missing") + " " + at("out")), 1);
  EXPECT_NE(stderrText().find("cannot read"), std::string::npos);
  ASSERT_TRUE(Files::writePath(root / "plain", "{}"));
  EXPECT_EQ(run("decode " + at("plain") + " " + at("out")), 1);
  EXPECT_NE(stderrText().find("not in the zzz form"), std::string::npos);
  // Neither failed run may leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(root / "out"));
}

}  // namespace
