// A fresh process for each test (every process-wide instance reset, a fresh engine run on a manual
// clock), and a plain sized object to touch.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/process_state.h"
#include "platform/display/display_object.h"
#include "platform/loop.h"

namespace enginetest {

// A sized object with no drawing of its own.
class Block : public platform::DisplayObject {
 public:
  Block(double w, double h) : size_{w, h} {}
  std::string_view typeName() const override { return "block"; }
  platform::Size contentSize() const override { return size_; }

 private:
  platform::Size size_;
};

class EngineTest : public testing::Test {
 protected:
  void SetUp() override { app::resetProcessState(); }
  void TearDown() override { app::resetProcessState(); }
};

}  // namespace enginetest
