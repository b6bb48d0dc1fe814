// Replays every input kept in tests/fuzz/regressions/<target>/ through its fuzz target with the
// normal compilers: each was a finding once (a crash, a sanitizer report, a broken promise, a
// hang) and must stay mended. scripts/fuzz adds new findings there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

fs::path regressionsFolder() {
  return fs::path(WORDPIC_SOURCE_DIR) / "tests/fuzz/regressions";
}

std::vector<fs::path> keptInputs(const fs::path& folder) {
  std::vector<fs::path> inputs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
      inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::vector<std::string> targetNames() {
  std::vector<std::string> names;
  for (const auto& target : fuzz::targets()) names.push_back(target.name);
  return names;
}

class FuzzRegressions : public testing::TestWithParam<std::string> {};

TEST_P(FuzzRegressions, KeptInputsPassTheirTarget) {
  const fuzz::Target* target = fuzz::findTarget(GetParam());
  ASSERT_NE(target, nullptr);
  fuzz::Workspace ws(target->name);
  std::string input;  // the input being replayed, for the failure message
  const auto previous = fuzz::setFailureHandler(
      [&input](std::string_view promise) { ADD_FAILURE() << input << ": " << promise; });
  for (const fs::path& file : keptInputs(regressionsFolder() / target->name)) {
    input = file.string();
    const auto bytes = platform::Files::readPath(file);
    ASSERT_TRUE(bytes) << input;
    ws.fresh();
    target->run(ws, *bytes);
  }
  fuzz::setFailureHandler(previous);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, testing::ValuesIn(targetNames()),
                         [](const auto& row) { return row.param; });

TEST(FuzzRegressionFolders, EachNamesALinkedTarget) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(regressionsFolder(), ec)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_NE(fuzz::findTarget(name), nullptr) << "no fuzz target replays " << entry.path();
  }
}

TEST(FuzzTargets, EveryTargetTakesTheEmptyInputAndTheSampleGame) {
  // A target must at least run on nothing and on a shipped file without a finding.
  std::string failures;
  const auto previous = fuzz::setFailureHandler(
      [&failures](std::string_view promise) { failures += std::string(promise) + "\n"; });
  const auto sample = platform::Files::readPath(fuzz::Workspace::sampleGame() / "dat/levels.jsn");
  ASSERT_TRUE(sample);
  for (const auto& target : fuzz::targets()) {
    fuzz::Workspace ws(target.name);
    for (const std::string& input : {std::string(), *sample}) {
      ws.fresh();
      target.run(ws, input);
    }
    EXPECT_EQ(failures, "") << target.name;
    failures.clear();
  }
  fuzz::setFailureHandler(previous);
}

}  // namespace
