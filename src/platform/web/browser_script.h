// The page's script hook: `window.wordpic.run(text)` runs script lines (the same commands and
// errors as `wordpic --script`) and resolves once they are done, rejecting with the failed line's
// "page:LINE: why"; `window.wordpic.dump()` gives the state a `dump` step writes. A `wait` runs
// its frames at once on the page's clock, so a script takes no longer than its steps.
#pragma once

#include "platform/testing/driver.h"

namespace platform {

// Makes the page's hook run scripts on these frames, and tells the page it is ready.
void offerScripts(Driver::Frames frames);

}  // namespace platform
