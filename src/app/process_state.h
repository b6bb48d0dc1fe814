// One reset for the whole process: every manager, the game model, the start-up sequence and its
// lifecycle handler, then the platform, back to their just-constructed state. Each of them is a
// single process-wide instance, so a run that starts after this call starts as a fresh process
// would; every test begins here, which lets the whole test binary run in one process in any
// order.
#pragma once

namespace app {

// Resets every process-wide instance (framework managers, game model, start-up, lifecycle,
// frame-rate overlay, the platform's singletons) and starts a fresh engine run on a manual clock.
void resetProcessState();

}  // namespace app
