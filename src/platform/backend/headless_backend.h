// The headless backend: no window and no sound from the speakers (SDL's dummy drivers), the frame
// drawn into an offscreen surface of the content area's size (one pixel per content unit), and a
// manual clock that moves only while a script waits. It has no player: it runs scripts (QA, the
// tests' real-binary runs) and gives screenshots of exactly what a window would show.
#pragma once

#include <memory>

#include "platform/backend/backend.h"

namespace platform {

class Renderer;

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  std::optional<std::string> open(bool scripted) override;
  void close() override;
  // There is no one to play: says so and gives 2.
  int play() override;
  // Advances the clock, running the frames that fall in it.
  bool frames(std::int64_t ms) override;

 private:
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace platform
