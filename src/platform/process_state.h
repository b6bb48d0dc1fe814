// The process's state under one owner. Every process-wide instance, the platform's singletons and
// the managers of every layer above alike, joins this registry when it is first made, so one call
// puts them all back to just made and no list of them is kept by hand. Every test begins from that
// call, which lets the whole test binary run in one process in any order.
//
// An accessor holds its instance in a ProcessInstance; that is all it takes to join:
//
//   Files& files() {
//     static platform::ProcessInstance<Files> instance("files");
//     return *instance;
//   }
//
// Rules:
// - A reset goes layer by layer, bottom up, and within a layer in the order the instances were
//   first made, so a fresh instance whose constructor reads another finds that one fresh already.
//   After the platform's instances, the engine starts a fresh run (backend/engine.h) before the
//   layers above are reset: their constructors may install hooks into the run.
// - An instance is put back by assigning it a default-made one, unless it names a reset of its
//   own (one that keeps what must outlive a reset, such as the stage's identity or the open mixer).
// - Instances of the Run scope are reset again by every start of an engine run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The layers that hold process-wide instances, bottom up.
enum class Layer { Platform, Common, Game, App };

// How long an instance's state lasts: the process (until a reset), or one run of the engine.
enum class StateScope { Process, Run };

// One instance's place in the registry.
class StateEntry {
 public:
  StateEntry(std::string_view name, Layer layer, StateScope scope, std::function<void()> reset);
  StateEntry(const StateEntry&) = delete;
  StateEntry& operator=(const StateEntry&) = delete;

  // Notes the first use since the last reset (what madeOrder lists). Cheap: one comparison.
  void reach() {
    if (reachedIn_ != generation) noteReached();
  }

  const std::string& name() const { return name_; }
  Layer layer() const { return layer_; }
  StateScope scope() const { return scope_; }
  void reset() const { reset_(); }

  // Counts the resets: an entry last reached before the latest one counts as not yet made.
  static inline std::uint64_t generation = 1;

 private:
  void noteReached();

  std::string name_;
  Layer layer_;
  StateScope scope_;
  std::function<void()> reset_;
  std::uint64_t reachedIn_ = 0;
};

// The holder of one process-wide instance. `name` is the accessor's name (what madeOrder lists).
template <typename T>
class ProcessInstance {
 public:
  using Reset = std::function<void(T&)>;

  // Put back by assigning a default-made T.
  explicit ProcessInstance(std::string_view name, Layer layer = Layer::Platform,
                           StateScope scope = StateScope::Process)
      : entry_(name, layer, scope, [this] { value_ = T(); }) {
    entry_.reach();
  }
  // Put back by a reset of its own, which also finishes the first making.
  ProcessInstance(std::string_view name, Layer layer, StateScope scope, Reset reset)
      : resetOwn_(std::move(reset)), entry_(name, layer, scope, [this] { resetOwn_(value_); }) {
    resetOwn_(value_);
    entry_.reach();
  }
  ProcessInstance(const ProcessInstance&) = delete;
  ProcessInstance& operator=(const ProcessInstance&) = delete;

  T& operator*() {
    entry_.reach();
    return value_;
  }

 private:
  T value_{};
  Reset resetOwn_;
  StateEntry entry_;
};

// Puts every instance of the layers `from` to `to` back to just made (from the platform: a fresh
// engine run on a manual clock too, which also puts every layer's run-scope instances back).
// Folders, the device profile and every other setting go back too: a caller sets them afterwards,
// as a command line would. A layer's own tests reset it and the layers below it: the layers above
// cannot reach what they test.
void resetProcessState(Layer from = Layer::Platform, Layer to = Layer::App);
// Puts the Run-scope instances back (scenes, stage, timers, touches, alerts...): the first step of
// every engine run.
void resetRunState();

// The instances in the order they were first reached since the last reset: in a process that has
// not been reset, the order in which they were made.
struct MadeInstance {
  std::string name;
  Layer layer;
};
std::vector<MadeInstance> madeOrder();

}  // namespace platform
