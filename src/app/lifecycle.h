// The application's lifecycle handler: it notes when the game was suspended and, on a resume
// after a long absence, takes the player from the guess screen back to the main menu — but only
// while no popup is open or moving, so a popup's flow is never cut in half. A suspend and the
// end of the game also retry a save of the settings that failed.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/loop.h"

// What the popup manager reports about itself.
struct PopupActivity {
  int operateStatus = 0;  // 0 idle, 1 showing, 2 hiding
  int popupCount = 0;     // popups shown and not yet completely hidden
};

class SystemEventHandler {
 public:
  static constexpr std::int64_t kAbsenceLimitSeconds = 3600;
  static constexpr std::int64_t kDebugAbsenceLimitSeconds = 30;

  // Handles one lifecycle event (the protected call "onSystem" wraps it once registered).
  void handle(platform::SystemEvent event);
  // Registers the handler with the loop, each event inside the protected call "onSystem".
  void registerWithLoop();

  // Wall-clock seconds of the last suspend; 0 before the first.
  std::int64_t suspendTime = 0;
  // Reads the popup manager's state; when unset, mgr_popup's own fields are read.
  std::function<PopupActivity()> popupActivity;

 private:
  void resume();
};

// The process-wide handler.
SystemEventHandler& systemEventHandler();
