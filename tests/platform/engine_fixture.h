// The engine's tests: a fresh process inside a test when a table of cases needs one, and a plain
// sized object to touch.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/display_object.h"
#include "platform/loop.h"
#include "platform/process_state.h"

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

// Tests of the engine; each begins from the process reset (tests/support/process_reset.cpp).
class EngineTest : public testing::Test {
 protected:
  // A fresh process inside one test, for tables of cases that each need their own start.
  static void freshProcess() { platform::resetProcessState(); }
};

}  // namespace enginetest
