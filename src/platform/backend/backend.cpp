/*
 * Takes a backend through one run, pairing the Start and Exit events around either the script or
 * play().
 */
#include "platform/backend/backend.h"

#include <iostream>

#include "platform/loop.h"
#include "platform/testing/driver.h"

namespace platform {

int runBackend(Backend& backend, const AppRun& app) {
  if (auto problem = backend.open(static_cast<bool>(app.script))) {
    std::cerr << "wordpic: " << *problem << "\n";
    return 1;
  }
  // Stays 1 when start() gives false: both events are then skipped, but close() still runs, since
  // open() succeeded.
  int result = 1;
  if (!app.start || app.start()) {
    backend.started();
    loop().emitSystem(SystemEvent::Start);
    if (app.script) {
      Driver driver([&backend](std::int64_t ms) { return backend.frames(ms); });
      result = app.script(driver);
    } else {
      result = backend.play();
    }
    loop().emitSystem(SystemEvent::Exit);
  }
  backend.close();
  return result;
}

}  // namespace platform
