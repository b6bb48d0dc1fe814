// Every test, with a fixture or without, starts from a freshly reset process, so that the whole
// test binary passes in one process in any order (--gtest_shuffle). This is the one reset of a
// test: the fixtures only set up what their tests need on top of it.
#include <gtest/gtest.h>

#include "platform/process_state.h"

namespace {

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { platform::resetProcessState(); }
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);  // gtest owns it
  return true;
}();

}  // namespace
