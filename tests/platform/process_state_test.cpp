// The registry of the process's state: instances join when first made, a reset puts them back
// (layer by layer, the Run scope with every engine run too), and the made order is what was
// really reached since the last reset.
#include "platform/process_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/engine.h"
#include "platform/clock.h"

namespace {

using platform::Layer;
using platform::ProcessInstance;
using platform::StateScope;

struct Counter {
  int value = 0;
};

// Test instances of their own, one per layer and scope this test needs.
Counter& plainCounter() {
  static ProcessInstance<Counter> instance("test.plain");
  return *instance;
}
Counter& gameCounter() {
  static ProcessInstance<Counter> instance("test.game", Layer::Game);
  return *instance;
}
Counter& runCounter() {
  static ProcessInstance<Counter> instance("test.run", Layer::Platform, StateScope::Run);
  return *instance;
}
// Its own reset keeps the first value it was given and counts the resets.
struct Kept {
  int resets = 0;
  int value = 0;
};
Kept& keptInstance() {
  static ProcessInstance<Kept> instance("test.kept", Layer::Common, StateScope::Process,
                                        [](Kept& kept) { ++kept.resets; });
  return *instance;
}

std::vector<std::string> madeNames() {
  std::vector<std::string> names;
  for (const auto& made : platform::madeOrder()) {
    if (made.name.starts_with("test.")) names.push_back(made.name);
  }
  return names;
}

TEST(ProcessState, AResetPutsEveryInstanceBackToJustMade) {
  plainCounter().value = 3;
  gameCounter().value = 4;
  Counter* address = &plainCounter();
  platform::resetProcessState();
  EXPECT_EQ(plainCounter().value, 0);
  EXPECT_EQ(gameCounter().value, 0);
  EXPECT_EQ(&plainCounter(), address) << "references taken before a reset stay good";
}

TEST(ProcessState, AnInstanceWithAResetOfItsOwnIsMadeByItAndKeepsTheRest) {
  const int before = keptInstance().resets;
  EXPECT_GE(before, 1) << "the first making ends with the reset";
  keptInstance().value = 7;
  platform::resetProcessState();
  EXPECT_EQ(keptInstance().resets, before + 1);
  EXPECT_EQ(keptInstance().value, 7);
}

TEST(ProcessState, AResetFromALayerLeavesTheLayersBelowIt) {
  plainCounter().value = 1;
  gameCounter().value = 2;
  platform::resetProcessState(Layer::Game);
  EXPECT_EQ(plainCounter().value, 1);
  EXPECT_EQ(gameCounter().value, 0);
}

TEST(ProcessState, AResetUpToALayerLeavesTheLayersAboveIt) {
  plainCounter().value = 1;
  gameCounter().value = 2;
  platform::resetProcessState(Layer::Platform, Layer::Common);
  EXPECT_EQ(plainCounter().value, 0);
  EXPECT_EQ(gameCounter().value, 2) << "a lower layer's tests leave the game's instances alone";
}

TEST(ProcessState, EveryEngineRunStartsWithItsRunInstancesBackAndTheProcessesKept) {
  runCounter().value = 5;
  plainCounter().value = 6;
  platform::startEngine(std::make_unique<platform::ManualClock>());
  EXPECT_EQ(runCounter().value, 0);
  EXPECT_EQ(plainCounter().value, 6);
}

TEST(ProcessState, TheMadeOrderIsTheOrderOfFirstUseSinceTheReset) {
  gameCounter();  // reached before the reset: forgotten by it
  platform::resetProcessState();
  EXPECT_TRUE(madeNames().empty()) << "what the reset itself touched counts as made by no one";
  gameCounter();
  plainCounter();
  gameCounter();
  runCounter();
  EXPECT_EQ(madeNames(), (std::vector<std::string>{"test.game", "test.plain", "test.run"}));
}

}  // namespace
