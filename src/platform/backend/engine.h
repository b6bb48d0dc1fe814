// Starting a run of the engine. Both backends (window and headless) and the tests begin here, so
// every run starts from the same clean state: the loop on its clock, tweens stepped by it, no
// scene, nothing on the stage, no alert, no touch in progress, an empty service log, and the
// native dialogs watching the alert stack.
#pragma once

#include <memory>

#include "platform/clock.h"

namespace platform {

// Starts a fresh run on the clock and fixes the content area from the device profile's screen.
void startEngine(std::unique_ptr<Clock> clock);

}  // namespace platform
