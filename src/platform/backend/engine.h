// Starting a run of the engine. Both backends (window and headless) and the tests begin here, so
// every run starts from the same clean state: the run's instances back to just made (the loop on
// its clock, tweens stepped by it, no scene, nothing on the stage, no alert, no touch in progress,
// an empty service log) and the native dialogs watching the alert stack. The whole process's
// state is reset by platform::resetProcessState (platform/process_state.h), which ends with a
// fresh run.
#pragma once

#include <memory>

#include "platform/clock.h"

namespace platform {

// Starts a fresh run on the clock and fixes the content area from the device profile's screen.
// Folders, the device profile and the caches stay as they are: the command line sets them first.
void startEngine(std::unique_ptr<Clock> clock);

}  // namespace platform
