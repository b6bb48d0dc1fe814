#include "app/app.h"

#include <cstdlib>
#include <iostream>

#include "app/game_script_commands.h"
#include "app/startup.h"
#include "platform/backend/window_backend.h"
#include "platform/loop.h"
#include "platform/testing/script.h"

namespace app {

namespace {

// Set when the start-up sequence could not start the game; the run then ends at once.
bool startFailed = false;

// What runs once the engine has started: the game's start-up sequence.
void startApp() {
  startFailed = !startup().run();
  if (startFailed) {
    std::cerr << "wordpic: " << startup().problem() << "\n";
    platform::loop().requestQuit();
  }
}

bool displayAvailable() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

int runHeadless(const std::filesystem::path& script) {
  platform::Driver driver;
  startApp();
  if (startFailed) return 1;
  platform::loop().emitSystem(platform::SystemEvent::Start);
  const int result = platform::runScriptFile(driver, script, std::cerr);
  platform::loop().emitSystem(platform::SystemEvent::Exit);
  return result;
}

}  // namespace

int play(const Args& args) {
  auto options = parseGameOptions(args);
  if (!options) {
    std::cerr << "usage: wordpic " << kGameUsage << "\n";
    return 2;
  }
  if (!applyGameOptions(*options)) return 2;
  return runGame(*options);
}

int runGame(const GameOptions& options) {
  // Scripts reach the game's own steps beside the platform's.
  addGameScriptCommands(platform::scriptCommands());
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
      if (startFailed) return 1;
      platform::Driver driver(frames);
      return platform::runScriptFile(driver, script, std::cerr);
    };
  }
  const int result = platform::runWindow(startApp, window);
  return startFailed ? 1 : result;
}

}  // namespace app
