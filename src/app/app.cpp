/*
 * Takes the command line through to a running game and gives back a process exit code. play parses
 * and applies the options, then runGame registers the game's script commands, bundles the start-up
 * with an optional script, and hands them to a headless, browser or window backend. The options
 * have to be applied first, because runGame itself sets no folders, device or configuration
 * values.
 */
#include "app/app.h"

#include <cstdlib>
#include <iostream>

#include "app/game_script_commands.h"
#include "app/startup.h"
#include "common/cfg.h"
#include "platform/backend/backend.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/window_backend.h"
#include "platform/device.h"
#include "platform/loop.h"
#include "platform/testing/script.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_backend.h"
#endif

namespace app {

namespace {

// What runs once the engine has started: the game's start-up sequence.
bool startApp() {
  if (startup().run()) return true;
  std::cerr << "wordpic: " << startup().problem() << "\n";
  return false;
}

#ifndef __EMSCRIPTEN__
// Tests just whether either variable exists: one set to an empty string counts, and no connection
// is tried.
bool displayAvailable() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}
#endif

// Handed to the backends as a function, so the configuration is read when a backend calls it and
// not when the backend is built. An empty appName gives "wordpic".
std::string gameTitle() {
  const std::string name = cfg().text("appName");
  return name.empty() ? std::string("wordpic") : name;
}

}  // namespace

std::string gameHelp() {
  // A table of its own, so asking for help adds nothing to the shared platform::scriptCommands().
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
  // The reason is already on stderr by now, so the usage line is not printed as well.
  if (!applyGameOptions(*options)) return 2;
  return runGame(*options);
}

int runGame(const GameOptions& options) {
  // Scripts reach the game's own steps beside the platform's.
  addGameScriptCommands(platform::scriptCommands());
  platform::AppRun run{.start = startApp};
  if (options.script) {
    // The path is copied into the callable, which therefore holds no reference to options.
    run.script = [script = *options.script](platform::Driver& driver) {
      return platform::runScriptFile(driver, script, std::cerr);
    };
  }
  // Comes before the display check, so a scripted run works with neither display variable set.
  if (options.headless) {
    if (!options.script) {
      std::cerr << "wordpic: --headless needs --script FILE (there is no one to play)\n";
      return 2;
    }
    platform::HeadlessBackend headless;
    return platform::runBackend(headless, run);
  }
#ifdef __EMSCRIPTEN__
  // In a page: the browser's frames; its scripts come through the page (window.wordpic.run).
  platform::BrowserBackend page({.title = gameTitle});
  return platform::runBackend(page, {.start = startApp});
#else
  if (!displayAvailable()) {
    std::cerr << "wordpic: no display to open a window on: run it under a virtual one with "
                 "`xvfb-run -a ./play`, or headless with --headless --script FILE\n";
    return 1;
  }
  // The app id names the desktop entry, so docks tie the window to it.
  platform::WindowBackend window({.title = gameTitle, .appId = WORDPIC_APP_ID});
  return platform::runBackend(window, run);
#endif
}

}  // namespace app
