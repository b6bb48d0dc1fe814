// Every test, with a fixture or without, starts from a freshly reset process, so that the whole
// test binary passes in one process in any order (--gtest_shuffle). This is the one reset of a
// test: the fixtures only set up what their tests need on top of it. A test of one layer (its
// folder under tests/ tells) resets that layer and the ones below it, never the layers above,
// which it cannot reach: the platform's tests work without the game.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/process_state.h"

namespace {

using platform::Layer;

// The layer a test belongs to, from its source file's folder; the tools', the app's and every
// other folder's tests stand on all of them.
Layer layerOf(const testing::TestInfo& test) {
  const std::string_view file = test.file() ? test.file() : "";
  if (file.find("/tests/platform/") != std::string_view::npos) return Layer::Platform;
  if (file.find("/tests/common/") != std::string_view::npos) return Layer::Common;
  if (file.find("/tests/game/") != std::string_view::npos) return Layer::Game;
  return Layer::App;
}

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override {
    platform::resetProcessState(Layer::Platform, layerOf(test));
  }
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);  // gtest owns it
  return true;
}();

}  // namespace
