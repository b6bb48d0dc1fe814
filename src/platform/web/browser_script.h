// The page's script hook: `window.wordpic.run(text)` runs script lines (the same commands and
// errors as `wordpic --script`) and resolves once they are done, rejecting with the failed line's
// "page:LINE: why"; `window.wordpic.dump()` gives the state a `dump` step writes. A `wait` runs
// its frames at once on the page's clock, so a script takes no longer than its steps.
#pragma once

#include <functional>

#include "platform/testing/driver.h"

namespace platform {

// What the page's scripts run on: the frames of a `wait`, the time away of a `background`, and
// what follows every call (a page at rest wakes for what the script started).
struct PageScripts {
  Driver::Frames frames;
  Driver::Away away;
  std::function<void()> ran;
};

// Makes the page's hook run scripts on these, and tells the page it is ready.
void offerScripts(PageScripts scripts);

}  // namespace platform
