// Ends the process once the program has done its work. What it wrote is already on disk (every
// save is an atomic replace made when the state changed: a process killed at any moment leaves
// its files whole), so nothing is freed one object at a time: the system takes the whole address
// space back at once, which ends a run several times faster than destroying every picture, font
// and manager first.
#pragma once

namespace platform {

// Flushes the standard streams and ends the process with `code`. In builds with the leak checker,
// the leak check runs first (what the program still holds is reachable and not reported).
[[noreturn]] void endProcess(int code);

}  // namespace platform
