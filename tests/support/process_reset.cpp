// Every test, with a fixture or without, starts from a freshly reset process, so that the whole
// test binary passes in one process in any order (--gtest_shuffle).
#include <gtest/gtest.h>

#include "app/process_state.h"

namespace {

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { app::resetProcessState(); }
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);  // gtest owns it
  return true;
}();

}  // namespace
