#include "app/app.h"

#include <cstdlib>
#include <iostream>

#include "app/game_script_commands.h"
#include "app/startup.h"
#include "common/cfg.h"
#include "platform/backend/window_backend.h"
#include "platform/device.h"
#include "platform/loop.h"
#include "platform/testing/script.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_backend.h"
#endif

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

std::string gameTitle() {
  const std::string name = cfg().text("appName");
  return name.empty() ? std::string("wordpic") : name;
}

}  // namespace

std::string gameHelp() {
  platform::ScriptCommands table;
  addGameScriptCommands(table);
  std::string text = "\nscript commands (--script FILE, one a line, # starts a comment):\n";
  for (const auto& name : table.names()) text += "  " + table.find(name)->usage + "\n";
  text += "\ndevice profiles (--device PROFILE):";
  for (const auto& profile : platform::builtinProfiles()) text += " " + profile.name;
  text +=
      "\n\nkeys in the window: letters, Backspace, Enter or Space, Escape; F11 or Alt+Enter "
      "for fullscreen\n";
  return text;
}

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
#ifdef __EMSCRIPTEN__
  // In a page: the browser's frames; its scripts come through the page (window.wordpic.run).
  if (!options.headless) {
    platform::BrowserOptions page;
    page.title = gameTitle;
    return platform::runBrowser(startApp, page);
  }
#endif
  if (options.headless) {
    if (!options.script) {
      std::cerr << "wordpic: --headless needs --script FILE (there is no one to play)\n";
      return 2;
    }
    return runHeadless(*options.script);
  }
  if (!displayAvailable()) {
    std::cerr << "wordpic: no display to open a window on: run it under a virtual one with "
                 "`xvfb-run -a ./play`, or headless with --headless --script FILE\n";
    return 1;
  }
  platform::WindowOptions window;
  window.appId = WORDPIC_APP_ID;  // the name of the desktop entry, so docks tie the two together
  window.title = gameTitle;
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
