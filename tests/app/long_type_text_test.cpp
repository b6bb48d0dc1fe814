// A catalogue whose category ("type") texts run to thousands of characters: the round is playable
// as soon as the bar has taken its few steps, not minutes later.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/binary_run.h"
#include "support/dump_query.h"

namespace {

namespace fs = std::filesystem;

class LongTypeText : public BinaryEnv {};

TEST_F(LongTypeText, TheKeysComeWithinSecondsAndTheRoundPlays) {
  auto catalogue = platform::parseJson(
      platform::Files::readPath(fs::path(WORDPIC_SOURCE_DIR) / "res/dat/levels.jsn").value_or(""));
  ASSERT_TRUE(catalogue.has_value());
  std::string type;
  while (type.size() < 5000) type += "Animal of the forest ";
  for (auto& entry : (*catalogue)["1"]) entry["type"] = type;
  const fs::path layer = dir / "layer";
  fs::create_directories(layer / "dat");
  ASSERT_TRUE(platform::Files::writePath(layer / "dat/levels.jsn", platform::dumpJson(*catalogue)));
  resources = {layer.string(), "res"};

  const BinaryRun run = this->run(
      "wait 500\ntap btn_start\nwait 2500\ndump keys.json\nsolve\nwait 1500\n"
      "dump solved.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json keys = state("keys.json");
  for (int k = 1; k <= 14; ++k) {
    EXPECT_TRUE(dump_query::shown(keys, "btn_key" + std::to_string(k))) << k;
  }
  EXPECT_EQ(state("solved.json")["popups"], Json::array({"pop_complete"}));
}

}  // namespace
