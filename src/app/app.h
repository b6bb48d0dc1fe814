// Playing: the composition root's entry from the command line. Picks the backend (a window, or
// headless running a script), points the platform at the folders and device the options name,
// and runs the start-up sequence on it.
#pragma once

#include <string>

#include "app/game_options.h"

namespace app {

// `wordpic [options]`: parses and applies the options, then plays. Gives the process exit code
// (2 with the usage line for bad options).
int play(const Args& args);

// What playing offers beyond its options, for `wordpic --help`: the script commands (the
// platform's and the game's) and the device profiles.
std::string gameHelp();

// Plays the game with the platform already pointed at its folders and device: in a window, or
// headless running a script. Gives the process exit code.
int runGame(const GameOptions& options);

}  // namespace app
