#include "platform/backend/headless_backend.h"

#include <SDL.h>

#include <cmath>
#include <iostream>

#include "platform/backend/engine.h"
#include "platform/clock.h"
#include "platform/display_config.h"
#include "platform/loop.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace platform {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

std::optional<std::string> HeadlessBackend::open(bool /*scripted*/) {
  // Headless means headless whatever the environment says.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  startEngine(std::make_unique<ManualClock>());  // a player's run has no clock of its own here
  const Size content = displayConfig().content();
  renderer_ = Renderer::offscreen(static_cast<int>(std::lround(content.width)),
                                  static_cast<int>(std::lround(content.height)));
  if (renderer_) renderer_->setContentSize(content);
  // Without a surface the run still plays; screenshots then say why they cannot be taken.
  screen().attach(renderer_.get());
  return std::nullopt;
}

void HeadlessBackend::close() {
  if (screen().renderer() == renderer_.get()) screen().attach(nullptr);
}

int HeadlessBackend::play() {
  std::cerr << "wordpic: --headless needs --script FILE (there is no one to play)\n";
  return 2;
}

bool HeadlessBackend::frames(std::int64_t ms) {
  loop().advance(ms);
  return true;
}

}  // namespace platform
