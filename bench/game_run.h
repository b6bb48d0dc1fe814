// A fresh run of the real game for the screen benchmarks: the shipped sample game (res/), a
// fresh temporary documents folder, the headless driver and the real start-up sequence, then the
// screen asked for by its scene name.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/mgr_tui_element.h"
#include "platform/display/group.h"
#include "platform/render/renderer.h"
#include "platform/testing/driver.h"

namespace bench {

class GameRun {
 public:
  // Starts the game and opens `scene`, then lets `settleMs` of the clock pass so that its entry
  // animations have ended.
  GameRun(std::string_view scene, std::int64_t settleMs);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Empty when the screen is up; otherwise why not.
  const std::string& problem() const { return problem_; }

  // One frame with the clock standing still: a loop tick (nothing is due) and the drawing.
  void stillFrame();
  // One frame at the next 30 fps step of the clock: a loop tick and the drawing.
  void nextFrame();

  platform::Driver& driver() { return driver_; }
  platform::Renderer& renderer();
  std::filesystem::path documents() const { return home_ / "docs"; }

 private:
  std::vector<std::filesystem::path> savedResources_;
  std::filesystem::path savedDocuments_;
  std::filesystem::path savedCaches_;
  std::filesystem::path home_;  // its documents and caches folders
  platform::Driver driver_;
  std::string problem_;
};

// The checkout's shipped game.
std::filesystem::path sourceDir();

// The engine is process-wide, so one game runs at a time: benchmarks keep what they run in this
// one slot, by a name. Asking for another name ends the one held first; whatever is held is ended
// at exit, before the engine's own objects go.
std::shared_ptr<void> heldRun(const std::string& name,
                              const std::function<std::shared_ptr<void>()>& make);

template <typename T, typename Make>
T& held(const std::string& name, Make make) {
  return *std::static_pointer_cast<T>(
      heldRun(name, [&]() -> std::shared_ptr<void> { return make(); }));
}

}  // namespace bench
