#include "app.h"

#include <cstdlib>
#include <iostream>

int runGame(const cli::GameOptions& options) {
  if (!options.headless && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::cerr << "wordpic: no display to open a window on (run under xvfb-run, or use --headless "
                 "with --script)\n";
    return 1;
  }
  std::cerr << "wordpic: the game screens are not built yet\n";
  return 1;
}
