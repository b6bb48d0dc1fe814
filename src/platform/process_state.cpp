#include "platform/process_state.h"

#include <SDL.h>

#include <memory>

#include "platform/backend/engine.h"
#include "platform/clock.h"

namespace platform {

namespace {

struct Registry {
  std::vector<StateEntry*> entries;  // in the order they joined
  std::vector<const StateEntry*> reached;
  bool resetting = false;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

// Resets the entries of one layer and scope, in the order they joined. An instance first made
// while these are reset joins at the end and is reached by the same loop.
void resetEntries(Layer layer, StateScope scope) {
  auto& entries = registry().entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->layer() == layer && entries[i]->scope() == scope) entries[i]->reset();
  }
}

constexpr Layer kLayers[] = {Layer::Platform, Layer::Common, Layer::Game, Layer::App};

}  // namespace

StateEntry::StateEntry(std::string_view name, Layer layer, StateScope scope,
                       std::function<void()> reset)
    : name_(name), layer_(layer), scope_(scope), reset_(std::move(reset)) {
  registry().entries.push_back(this);
}

void StateEntry::noteReached() {
  auto& state = registry();
  if (state.resetting) return;  // what a reset touches is not made by anyone's use
  reachedIn_ = generation;
  state.reached.push_back(this);
}

void resetRunState() {
  for (Layer layer : kLayers) resetEntries(layer, StateScope::Run);
}

void resetProcessState(Layer from, Layer to) {
  auto& state = registry();
  const bool wasResetting = state.resetting;
  state.resetting = true;
  for (Layer layer : kLayers) {
    if (layer < from || layer > to) continue;
    if (layer == Layer::Platform) {
      // The run ends first: no timer, tween or touch reaches what is reset after it.
      resetRunState();
      resetEntries(layer, StateScope::Process);
      // A headless driver forces SDL's dummy drivers for the whole process; a window opened
      // later must get the real ones again.
      SDL_ResetHints();
      startEngine(std::make_unique<ManualClock>());
    } else {
      resetEntries(layer, StateScope::Run);
      resetEntries(layer, StateScope::Process);
    }
  }
  ++StateEntry::generation;
  state.reached.clear();
  state.resetting = wasResetting;
}

std::vector<MadeInstance> madeOrder() {
  std::vector<MadeInstance> made;
  for (const StateEntry* entry : registry().reached)
    made.push_back({entry->name(), entry->layer()});
  return made;
}

}  // namespace platform
