/*
 * Counts taps until they open a text input box, then looks up the typed word in a table and runs
 * its function. ConsoleTaps decides only when to open; openConsole hands the text on to
 * runConsoleCommand, which compares it with the table rows in turn. The commands write to the
 * configuration or the stored settings, and two of them also ask for an update check.
 */
#include "game/screens/info_console.h"

#include <array>
#include <string>
#include <utility>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_update.h"
#include "common/safe_call.h"
#include "game/names.h"

namespace {

void checkUpdateNow() {
  sptools::safe_call("mgr_update.checkUpdate", nullptr, [] { mgr_update().checkUpdate(); });
}

struct ConsoleCommand {
  // The words are string literals, which live as long as the program, and the captureless lambdas
  // convert to plain function pointers, so the table can be constexpr.
  std::string_view word;
  void (*run)();
};

// Switches that change the configuration last until the game ends; settings are stored.
constexpr std::array kCommands = {
    ConsoleCommand{"debug on",
                   [] {
                     cfg().set("debug", true);
                     cfg().set("debuglog", true);
                   }},
    ConsoleCommand{"no hints",
                   [] {
                     // At 0 the counters on the hint buttons show "+" instead of a number.
                     for (const char* key : {"skip", "reveal", "remove"})
                       mgr_settings().set(key, 0);
                   }},
    ConsoleCommand{"short reminders", [] { cfg().set("debugnotification", true); }},
    ConsoleCommand{"normal update interval", [] { mgr_settings().set("updateshort", nullptr); }},
    ConsoleCommand{"short update interval", [] { mgr_settings().set("updateshort", 1); }},
    ConsoleCommand{"no video wait", [] { mgr_settings().set("u_vungle_mins", nullptr); }},
    ConsoleCommand{"video wait", [] { mgr_settings().set("u_vungle_mins", 1); }},
    ConsoleCommand{"normal update campaign",
                   [] {
                     // Written before the check is asked for; the other way round, the check would
                     // start with the old value still stored.
                     mgr_settings().set("_testupdateCID", nullptr);
                     checkUpdateNow();
                   }},
    ConsoleCommand{"test update campaign",
                   [] {
                     mgr_settings().set("_testupdateCID", 9999);
                     checkUpdateNow();
                   }},
};

}  // namespace

bool ConsoleTaps::tap(std::int64_t nowSeconds) {
  if (!windowStart_) {
    windowStart_ = nowSeconds;
    count_ = 0;
  }
  ++count_;
  // Taps at seconds 0 to 4 share a window; one at second 5 opens the next and counts as its first.
  // Testing for equality makes the eighth tap of a window return false.
  if (nowSeconds - *windowStart_ < kWindowSeconds) return count_ == kRequiredTaps;
  windowStart_ = nowSeconds;
  count_ = 1;
  return count_ == kRequiredTaps;
}

void openConsole() {
  PopupShowOptions options;
  options.isModal = true;
  options.bgalpha = 0;
  options.params.data = {{"title", "Backdoor"}, {"msg", "Enter text in the input box"}};
  options.params.actions["onOk"] = [](const Json& typed) {
    if (!typed.is_string()) return;
    sptools::safe_call("console.onOk", nullptr,
                       [&typed] { runConsoleCommand(typed.get_ref<const std::string&>()); });
  };
  options.params.actions["onCancle"] = [](const Json&) { LOG_DEBUG("console cancelled"); };
  mgr_popup().show(popup_names::kInput, std::move(options));
}

bool runConsoleCommand(std::string_view word) {
  for (const ConsoleCommand& command : kCommands) {
    if (command.word != word) continue;
    LOG_DEBUG("console", std::string(word));
    command.run();
    return true;
  }
  return false;
}
