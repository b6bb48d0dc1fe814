// The Debian package, made by cpack from this build as scripts/package makes it: its name, its
// control fields (Depends from the linked libraries and the two opened on first use), its files
// (the installed game under /usr, the binary in /usr/games), and a copyright file that covers
// every folder of pictures and every font the game ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;

// The suite runs cpack once: out and made are static, filled before the first test and freed after
// the last, while each test's SetUp looks up the .deb again. The helpers below all ask dpkg-deb
// about that one file.
class DebianPackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps two test processes on one machine from packing into the
    // same folder.
    out =
        new fs::path(fs::temp_directory_path() / ("wordpic-package-" + std::to_string(::getpid())));
    // A folder left by an earlier process with the same id must go first, since SetUp takes a .deb
    // it finds there for the one just made.
    fs::remove_all(*out);
    const fs::path build = fs::path(WORDPIC_BINARY).parent_path();
    // A failed cpack is not reported here: its exit code and merged output are kept, and each
    // test's SetUp asserts on them.
    made = new BinaryRun(runCommand("cpack --config '" + (build / "CPackConfig.cmake").string() +
                                    "' -B '" + out->string() + "' 2>&1"));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*out);
    delete out;
    delete made;
  }
  void SetUp() override {
    ASSERT_EQ(made->exitCode, 0) << made->output;
    for (const auto& entry : fs::directory_iterator(*out)) {
      if (entry.path().extension() == ".deb") deb = entry.path();
    }
    ASSERT_FALSE(deb.empty()) << "no .deb in " << *out;
  }
  // Trailing newlines are cut so that a value compares equal to a plain string; those inside a
  // field of several lines stay.
  std::string field(const std::string& name) const {
    const BinaryRun run = runCommand("dpkg-deb -f '" + deb.string() + "' " + name);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string value = run.output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  std::string contents() const {
    const BinaryRun run = runCommand("dpkg-deb -c '" + deb.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
  }
  // The path must start with a slash: the dot put in front of it makes the ./usr/... form that the
  // archive's members are named by.
  std::string fileInPackage(const std::string& path) const {
    return runCommand("dpkg-deb --fsys-tarfile '" + deb.string() + "' | tar -xOf - '." + path + "'")
        .output;
  }

  static fs::path* out;
  static BinaryRun* made;
  fs::path deb;
};

fs::path* DebianPackage::out = nullptr;
BinaryRun* DebianPackage::made = nullptr;

std::string architecture() {
  std::string arch = runCommand("dpkg --print-architecture").output;
  while (!arch.empty() && arch.back() == '\n') arch.pop_back();
  return arch;
}

TEST_F(DebianPackage, IsNamedDescribedAndLoggedForThisVersionWithItsDependencies) {
  // For example, version 1.2.0 on amd64 must give wordpic_1.2.0_amd64.deb.
  EXPECT_EQ(deb.filename().string(),
            "wordpic_" + std::string(WORDPIC_PACKAGE_VERSION) + "_" + architecture() + ".deb");
  EXPECT_EQ(field("Package"), "wordpic");
  EXPECT_EQ(field("Version"), WORDPIC_PACKAGE_VERSION);
  EXPECT_EQ(field("Architecture"), architecture());
  EXPECT_EQ(field("Section"), "games");
  EXPECT_FALSE(field("Maintainer").empty());
  // field() has already cut the newlines at the end, so one that is still found separates the
  // synopsis from the longer text.
  EXPECT_NE(field("Description").find('\n'), std::string::npos) << "a synopsis and a text";

  // Depends: the linked libraries, and the ones opened on first use.
  const std::string depends = ", " + field("Depends") + ",";
  for (const char* package : {"libcurl4", "libsdl2-mixer-2.0-0", "libsdl2-2.0-0",
                              "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libfribidi0", "libc6"}) {
    // The list was wrapped in commas so that its first and last entries look like the others. A
    // name must be followed by a comma or by a version bound in brackets, so libcurl4-openssl-dev
    // would not pass for libcurl4.
    EXPECT_TRUE(depends.find(", " + std::string(package) + ",") != std::string::npos ||
                depends.find(", " + std::string(package) + " (") != std::string::npos)
        << package << " missing from" << depends;
  }
  const std::string log =
      runCommand("dpkg-deb --fsys-tarfile '" + deb.string() +
                 "' | tar -xOf - ./usr/share/doc/wordpic/changelog.gz | gzip -dc")
          .output;
  // A search from the end that starts at position 0 can match only at the very start, so the
  // changelog's topmost entry must be this version's.
  EXPECT_EQ(log.rfind("wordpic (" + std::string(WORDPIC_PACKAGE_VERSION) + ") ", 0), 0u) << log;
}

TEST_F(DebianPackage, HoldsTheGameUnderUsrAndACopyrightForEveryPictureFolderAndFont) {
  const std::string files = contents();
  for (const char* path :
       {"./usr/games/wordpic", "./usr/share/applications/io.github.wordpic.Wordpic.desktop",
        "./usr/share/metainfo/io.github.wordpic.Wordpic.metainfo.xml",
        "./usr/share/icons/hicolor/48x48/apps/wordpic.png",
        "./usr/share/icons/hicolor/scalable/apps/wordpic.svg",
        "./usr/share/wordpic/res/dat/cfgex.jsn", "./usr/share/wordpic/res/dat/levels.jsn",
        "./usr/share/wordpic/variants/arabic/dat/levels.jsn", "./usr/share/doc/wordpic/copyright",
        "./usr/share/doc/wordpic/changelog.gz"}) {
    // The space and the newline pin the whole path to the end of a listing line, so
    // ./usr/games/wordpic-extra would not pass for ./usr/games/wordpic.
    EXPECT_NE(files.find(std::string(" ").append(path).append("\n")), std::string::npos) << path;
  }
  EXPECT_EQ(files.find("./usr/local"), std::string::npos);
  EXPECT_EQ(files.find("./usr/bin"), std::string::npos);
  // A folder's line starts with d, so this takes a regular file that root owns and everyone may
  // run.
  EXPECT_NE(files.find("-rwxr-xr-x root/root"), std::string::npos) << "an executable game";

  // Every folder of pictures says where its pictures come from (SOURCES.txt), and every font is
  // shipped as it is: the copyright file must name each of them.
  const std::string copyright = fileInPackage("/usr/share/doc/wordpic/copyright");
  ASSERT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/"
                            "1.0/\n",
                            0),
            0u);
  const fs::path source = WORDPIC_SOURCE_DIR;
  std::vector<std::string> needed;
  for (const auto& entry : fs::recursive_directory_iterator(source / "variants")) {
    if (entry.path().filename() == "SOURCES.txt") {
      needed.push_back("usr/share/wordpic/" +
                       fs::relative(entry.path().parent_path(), source).string() + "/*");
    }
  }
  // The walk covers the variants alone, so the main game's level pictures are added by hand.
  needed.push_back("usr/share/wordpic/res/level/*");
  // More than the entry added by hand: the walk must have found a SOURCES.txt, or the loop below
  // would prove nothing about the variants.
  ASSERT_GT(needed.size(), 1u);
  for (const auto& folder : needed) {
    EXPECT_NE(copyright.find(folder), std::string::npos) << "no Files: stanza for " << folder;
  }
  for (const auto& entry : fs::directory_iterator(source / "res" / "fonts")) {
    if (entry.path().extension() != ".ttf") continue;
    const std::string name = entry.path().filename().string();
    // The family is the file name up to its first dash or dot, so DejaVuSans-Bold.ttf and
    // DejaVuSans.ttf both ask for DejaVuSans*.ttf.
    const std::string family = name.substr(0, name.find_first_of("-."));
    EXPECT_NE(copyright.find("usr/share/wordpic/res/fonts/" + family + "*.ttf"), std::string::npos)
        << name;
  }
  EXPECT_NE(copyright.find("License: Expat"), std::string::npos) << "our own code";
}

}  // namespace
