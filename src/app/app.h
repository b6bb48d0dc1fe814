// Start-up: the composition root of the game.
#pragma once

#include "app/game_options.h"

// Plays the game with the platform already pointed at its folders and device: in a window, or
// headless running a script. Gives the process exit code.
int runGame(const cli::GameOptions& options);
