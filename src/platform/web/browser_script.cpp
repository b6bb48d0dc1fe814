#include "platform/web/browser_script.h"

#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/json.h"
#include "platform/testing/script.h"

extern "C" void wordpic_scripts_ready();  // library.js

namespace platform {

namespace {

std::unique_ptr<Driver>& pageDriver() {
  static std::unique_ptr<Driver> driver;
  return driver;
}

std::function<void()>& afterRun() {
  static std::function<void()> ran;
  return ran;
}

// What the last call gives back to the page: kept until the next call.
std::string& answer() {
  static std::string text;
  return text;
}

}  // namespace

void offerScripts(PageScripts scripts) {
  pageDriver() = std::make_unique<Driver>(std::move(scripts.frames), std::move(scripts.away));
  afterRun() = std::move(scripts.ran);
  wordpic_scripts_ready();
}

}  // namespace platform

using platform::afterRun;
using platform::answer;
using platform::pageDriver;

// Runs script lines; gives "" when every step worked, else the errors as `--script` prints them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wordpic_run(const char* text) {
  if (!pageDriver()) return (answer() = "the game has not started").c_str();
  std::ostringstream errors;
  const int result = platform::runScript(*pageDriver(), text, "page", errors);
  if (afterRun()) afterRun()();
  answer() = result == 0 ? std::string() : errors.str();
  if (result != 0 && answer().empty()) answer() = "the script failed";
  return answer().c_str();
}

// The state as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wordpic_dump() {
  if (!pageDriver()) return (answer() = "{}").c_str();
  answer() = platform::dumpJson(pageDriver()->state(), -1);
  return answer().c_str();
}
