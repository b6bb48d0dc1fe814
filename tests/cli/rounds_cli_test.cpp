/*
 * Runs the built binary's rounds command through a pipe and checks its exit code and the JSON
 * objects it prints. A test first writes the catalogue, configuration or player settings into the
 * fixture's folders, then starts the process, which sees only those files and its arguments. The
 * codes tell the outcomes apart: 0 for a full listing, 1 for a problem with the data or the
 * scratch folder, 2 for bad arguments.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <memory>

#include "game/game_env.h"
#include "platform/files.h"

namespace {

struct ToolRun {
  int exitCode = -1;
  std::vector<Json> lines;
};

// Runs the real binary; stdout is one JSON object a line.
// `environment` is put in front of the command ("TMPDIR=/x ").
ToolRun runRounds(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      environment + std::string(WORDPIC_BINARY) + " rounds " + arguments + " 2>/dev/null";
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  // Keeps the exit code at -1, which no test expects, so a failed start cannot pass for a result.
  if (pipe == nullptr) return run;
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // The output is read to its end before this call, since closing early could stop a process that
  // is still writing. pclose waits for the process and returns its wait status.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::size_t start = 0;
  for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
    // A line that is not JSON throws and so fails the test. Text after the last newline is not
    // looked at.
    run.lines.push_back(Json::parse(out.substr(start, end - start)));
    start = end + 1;
  }
  return run;
}

class RoundsCli : public GameEnv {
 protected:
  void SetUp() override {
    GameEnv::SetUp();
    // Written after the base SetUp so that it replaces any configuration made there; the tests
    // expect a fourth picture for this game type.
    writeRes("dat/cfgex.jsn", platform::dumpJson(cfgEntries({{"gametype", "4pic"}})));
  }
};

TEST_F(RoundsCli, PrintsEveryRoundObjectOfTheCatalogue) {
  const ToolRun run = runRounds("--res " + res.string());
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 10u);  // levels of 3, 4 and 3 rounds
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const Json& roundObj = run.lines[i];
    EXPECT_EQ(roundObj["round"], i + 1);
    EXPECT_EQ(roundObj["keys"].size(), 14u);
    EXPECT_EQ(roundObj["answerLayout"].size(), 2u);
    EXPECT_TRUE(roundObj.contains("imageFilePic4"));
    EXPECT_EQ(roundObj["answernospace"], roundObj["answer"]);
  }
  // Index 3 is the fourth round. Level 1 has three, so this is the first of level 2, while "round"
  // keeps counting across levels.
  EXPECT_EQ(run.lines[3]["level"], 2);
  EXPECT_EQ(run.lines[3]["roundofLevel"], 1);
}

TEST_F(RoundsCli, RangeAndAPlayersOrderWithoutTouchingTheirSettings) {
  const std::string settings =
      R"({"rand":5,"levelSeq":{"1":3,"2":1,"3":2},"levelSeqLevel":1,"round":2})";
  writeDoc("settings.jsn", settings);
  const ToolRun run =
      runRounds("--res " + res.string() + " --docs " + docs.string() + " --from 2 --to 4");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  // Round 1 is left out by --from 2, so the stored positions 3, 1, 2 appear here from the second
  // one on. Round 4 lies past the three rounds of level 1.
  EXPECT_EQ(run.lines[0]["indexofLevel"], 1);  // the player's stored order for level 1
  EXPECT_EQ(run.lines[1]["indexofLevel"], 2);
  EXPECT_EQ(run.lines[2]["level"], 2);
  // Compares the raw text, so even rewriting the same values in another format would fail.
  EXPECT_EQ(readDoc("settings.jsn"), settings);
}

TEST_F(RoundsCli, AVariantFolderInFrontOfTheDefaultGame) {
  const auto variant = root / "variant";
  std::filesystem::create_directories(variant / "dat");
  ASSERT_TRUE(
      platform::Files::writePath(variant / "dat/levels.jsn",
                                 R"({"1": [{"answer": "OWL", "riddle": "Who hoots at night?"}]})"));
  ASSERT_TRUE(platform::Files::writePath(variant / "dat/cfgex.jsn",
                                         platform::dumpJson(cfgEntries({{"gametype", "riddle"}}))));
  // The first --res wins: one round is printed, not the default game's ten, so the catalogues are
  // not merged.
  const ToolRun run = runRounds("--res " + variant.string() + " --res " + res.string());
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0]["answer"], "OWL");
  EXPECT_FALSE(run.lines[0].contains("imageFile"));  // riddles have no pictures
}

TEST_F(RoundsCli, BadCatalogueAndBadArguments) {
  Json levels = {{"1", levelOf(1, 2)}};
  // The third round has 15 letters and is left out, which leaves the two from levelOf.
  levels["1"].push_back({{"answer", "ABCDEFGHIJKLMNO"}});
  writeLevels(levels);
  const ToolRun problems = runRounds("--res " + res.string());
  EXPECT_EQ(problems.exitCode, 1);  // the playable rounds are printed, the problem reported
  EXPECT_EQ(problems.lines.size(), 2u);

  writeRes("dat/levels.jsn", "{not json");
  EXPECT_EQ(runRounds("--res " + res.string()).exitCode, 1);
  // Rounds count from 1, so 0 is out of range. The next calls lack a value for --to, lack --res
  // and pass an unknown option.
  EXPECT_EQ(runRounds("--res " + res.string() + " --from 0").exitCode, 2);
  EXPECT_EQ(runRounds("--res " + res.string() + " --to").exitCode, 2);
  EXPECT_EQ(runRounds("--docs " + docs.string()).exitCode, 2);
  EXPECT_EQ(runRounds("--res " + res.string() + " --what 1").exitCode, 2);
}

TEST_F(RoundsCli, NoRoomForAScratchFolderIsReportedNotACrash) {
  const auto notAFolder = root / "plain-file";
  ASSERT_TRUE(platform::Files::writePath(notAFolder, "x"));
  // One path does not exist and the other is a plain file, so a folder can be created under
  // neither.
  for (const std::string& tmp : {(root / "missing").string(), notAFolder.string()}) {
    const ToolRun run = runRounds("--res " + res.string(), "TMPDIR=" + tmp + " ");
    EXPECT_EQ(run.exitCode, 1) << tmp;
    EXPECT_TRUE(run.lines.empty()) << tmp;
  }
}

}  // namespace
