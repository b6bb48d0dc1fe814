// Starting a run of the engine. Both backends (window and headless) and the tests begin here, so
// every run starts from the same clean state: the loop on its clock, tweens stepped by it, no
// scene, nothing on the stage, no alert, no touch in progress, an empty service log, and the
// native dialogs watching the alert stack.
#pragma once

#include <memory>

#include "platform/clock.h"

namespace platform {

// Starts a fresh run on the clock and fixes the content area from the device profile's screen.
// Folders, the device profile and the caches stay as they are: the command line sets them first.
void startEngine(std::unique_ptr<Clock> clock);

// Puts every process-wide instance of the platform back to its just-constructed state (folders,
// device profile, random source, fonts and picture caches, network, notifications, services and
// their scripts, the state dump's hooks, the script command table, the diagnostics sink), then
// starts a fresh run on a manual clock. Tests begin here; so would a second engine context.
void resetPlatform();

}  // namespace platform
