#include "app.h"

#include <cstdlib>
#include <iostream>

#include "common/cfg.h"
#include "common/mgr_settings.h"
#include "engine_demo.h"
#include "fps.h"
#include "lifecycle.h"
#include "platform/backend/window_backend.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/testing/script.h"
#include "platform/testing/state_dump.h"

namespace {

// What runs once the engine has started. Until the game's screens exist it opens the engine's
// demo scene; the configuration is read when the resource folder has one, for `debugfps`.
void startApp() {
  if (cfg().load() && cfg().flag("debugfps")) fps().create();
  platform::scenes().setDiscardOnChange(true);
  defineEngineDemo();
  platform::scenes().goTo(kDemoScene);
  platform::stateDump().setSettings([] { return mgr_settings().settings(); });
  systemEventHandler().registerWithLoop();
}

bool displayAvailable() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

int runHeadless(const std::filesystem::path& script) {
  platform::Driver driver;
  startApp();
  platform::loop().emitSystem(platform::SystemEvent::Start);
  const int result = platform::runScriptFile(driver, script, std::cerr);
  platform::loop().emitSystem(platform::SystemEvent::Exit);
  return result;
}

}  // namespace

int runGame(const cli::GameOptions& options) {
  if (options.headless) {
    if (!options.script) {
      std::cerr << "wordpic: --headless needs --script FILE (there is no one to play)\n";
      return 2;
    }
    return runHeadless(*options.script);
  }
  if (!displayAvailable()) {
    std::cerr << "wordpic: no display to open a window on (run under xvfb-run, or use --headless "
                 "with --script)\n";
    return 1;
  }
  platform::WindowOptions window;
  if (options.script) {
    // A script to watch: it runs in the window at the pace of its frames.
    window.script = [script = *options.script](const platform::WindowFrames& frames) {
      platform::Driver driver(frames);
      return platform::runScriptFile(driver, script, std::cerr);
    };
  }
  return platform::runWindow(startApp, window);
}
