// The sample game as it ships, on the real binary: it names no web service, so it asks no server
// (the debug log says why) and its shares carry no address; a QA run points it at its own local
// server with --config; and neither an ordinary start nor a tool writes to stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/json.h"
#include "support/binary_run.h"
#include "support/http_server.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Answer;
using testsupport::HttpServer;

// What a command wrote to stdout and to stderr, apart.
struct SplitRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class ShippedGame : public BinaryEnv {
 protected:
  SplitRun runSplit(const std::string& arguments) const {
    const fs::path err = dir / "stderr.txt";
    const BinaryRun run =
        runCommand("cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                   WORDPIC_BINARY + "' " + arguments + " 2>'" + err.string() + "'");
    return {run.exitCode, run.output, platform::Files::readPath(err).value_or("")};
  }
  // Plays a script on the shipped game with the configuration values given for the run.
  SplitRun play(const std::string& script, const std::string& config = "") const {
    std::ofstream(dir / "play.script") << script;
    return runSplit("--res '" + source("res") + "' --docs '" + (dir / "docs").string() +
                    "' --caches '" + (dir / "caches").string() + "' " + config + " --script '" +
                    (dir / "play.script").string() + "'");
  }
  static std::string source(const std::string& path) {
    return (fs::path(WORDPIC_SOURCE_DIR) / path).string();
  }
  // A path as one word of a shell command.
  static std::string quoted(const std::string& path) {
    return std::string(1, '\'').append(path).append(1, '\'');
  }
  std::string debugLog() const {
    return platform::Files::readPath(dir / "docs" / "debug.log").value_or("");
  }
};

TEST_F(ShippedGame, EveryShippedConfigurationNamesNoServer) {
  std::vector<std::string> folders = {"res"};
  for (const auto& variant : fs::directory_iterator(source("variants"))) {
    if (fs::exists(variant.path() / "dat/cfgex.jsn")) {
      folders.push_back("variants/" + variant.path().filename().string());
    }
  }
  ASSERT_GT(folders.size(), 1u);
  for (const auto& folder : folders) {
    const auto text = platform::Files::readPath(source(folder) + "/dat/cfgex.jsn");
    ASSERT_TRUE(text) << folder;
    const Json cfgex = platform::parseJson(*text).value_or(Json());
    ASSERT_TRUE(cfgex.is_object()) << folder;
    for (const auto& [name, entry] : cfgex.items()) {
      for (const auto& [member, value] : entry.items()) {
        if (!value.is_string()) continue;
        EXPECT_EQ(value.get<std::string>().find("://"), std::string::npos)
            << folder << ": " << name << "." << member << " = " << value;
      }
    }
  }
}

TEST_F(ShippedGame, AsksNoServerSaysWhyInTheDebugLogAndSharesNoAddress) {
  const SplitRun run =
      play("wait 2000\ntap btn_email\nwait 500\ntap btn_facebook\nwait 2000\ndump state.json\n",
           "--config debug=true --config debuglog=true");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string log = debugLog();
  EXPECT_NE(log.find("M.targetappstore\tnone"), std::string::npos) << log;
  EXPECT_NE(log.find("no request: the configuration names no address (updateCheckUrl)"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("no feed is asked for: the configuration names no feed address (xadbarUrl)"),
            std::string::npos)
      << log;
  // The mail and the Facebook post carry neither a page nor a picture address.
  const Json dumped = state("state.json");
  bool mailed = false, posted = false;
  for (const Json& share : dumped["shares"]) {
    if (share["target"] == "email") {
      mailed = true;
      EXPECT_EQ(share["body"].get<std::string>().find("://"), std::string::npos) << share;
    }
    if (share["target"] == "facebook" && share["op"] == "dialog") {
      posted = true;
      EXPECT_EQ(share["params"]["link"], "") << share;
      EXPECT_EQ(share["params"]["picture"], "") << share;
    }
  }
  EXPECT_TRUE(mailed && posted) << dumped["shares"];
  if (!dumped["alert"].is_null()) {
    EXPECT_EQ(dumped["alert"].dump().find("http"), std::string::npos) << dumped["alert"];
  }
}

TEST_F(ShippedGame, AQaRunPointsItAtItsOwnLocalServer) {
  HttpServer server;
  server.answer("/update", Answer{200, R"({"update": {"remove": 9}})"});
  server.answer("/ad/", Answer{200, R"({"ads": []})"});
  const SplitRun run =
      play("wait 3000\ndump state.json\n", "--config 'updateCheckUrl=" + server.url("/update?") +
                                               "' --config 'xadbarUrl=" + server.url("/ad/") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(server.requestsTo("/update").size(), 1u);
  EXPECT_EQ(server.requestsTo("/update")[0].params["cid"], "1");
  ASSERT_FALSE(server.requestsTo("/ad/").empty());
  EXPECT_EQ(server.requestsTo("/ad/")[0].params["cid"], "1");
  EXPECT_EQ(state("state.json")["settings"]["remove"], 9);  // the answer reached the game
}

TEST_F(ShippedGame, AConfigurationValueMustBeGivenAsNameEqualsValue) {
  for (const char* arguments : {"--config", "--config updateCheckUrl", "--config =http://x/"}) {
    const SplitRun run = runSplit(std::string(arguments) + " --headless --script none.script");
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.err.find("--config"), std::string::npos) << arguments << ": " << run.err;
  }
}

TEST_F(ShippedGame, AnOrdinaryStartAndTheToolsWriteNothingToStderr) {
  const std::string res = quoted(source("res"));
  const std::string out = (dir / "out").string();
  const std::string cases[] = {
      "help",
      "--version",
      "check " + res,
      "rounds --res " + res + " --to 3",
      "show scn_guess.tui --res " + res + " --out " + quoted(out + ".png"),
      "zzz encode " + quoted(source("res/dat/cfgex.jsn")) + " " + quoted(out + ".zzz"),
  };
  for (const auto& arguments : cases) {
    const SplitRun run = runSplit(arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.err;
    EXPECT_EQ(run.err, "") << arguments;
  }
  const SplitRun help = runSplit("help");
  EXPECT_EQ(help.out.find("targetappstore"), std::string::npos) << help.out;
  const SplitRun start = play("wait 2000\ntap btn_start\nwait 2000\nkey Escape\nwait 500\n");
  EXPECT_EQ(start.exitCode, 0) << start.err;
  EXPECT_EQ(start.err, "");
}

}  // namespace
