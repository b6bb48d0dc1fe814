/*
 * Turns loop events into two actions: a suspend stamps the wall clock into suspendTime, and a
 * later resume subtracts that stamp to decide whether the guess screen is left. registerWithLoop
 * connects handle to the loop, and handle passes a resume on to the private method. Suspend and
 * exit also write settings that are still unsaved.
 */
#include "app/lifecycle.h"

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "game/names.h"
#include "platform/process_state.h"
#include "platform/scene.h"

void SystemEventHandler::handle(platform::SystemEvent event) {
  LOG_DEBUG("onSystem", std::string(platform::systemEventName(event)));
  switch (event) {
    case platform::SystemEvent::Start:
      break;
    case platform::SystemEvent::Exit:
      // Progress that a full or read-only disk kept from the file lands now if it can.
      mgr_settings().saveIfUnsaved();
      break;
    case platform::SystemEvent::Suspend:
      // The stamp is stored before the save, so an exception from the save cannot leave an older
      // time for resume to measure from.
      suspendTime = platform::loop().clock().wallSeconds();
      mgr_settings().saveIfUnsaved();
      break;
    case platform::SystemEvent::Resume:
      resume();
      break;
  }
}

void SystemEventHandler::resume() {
  // Read at each resume: the developer console may switch debug mode on while the game runs.
  const std::int64_t limit = cfg().flag("debug") ? kDebugAbsenceLimitSeconds : kAbsenceLimitSeconds;
  const std::int64_t away = platform::loop().clock().wallSeconds() - suspendTime;
  // Exactly the limit still counts as short: 3600 seconds away stays, 3601 goes on. A clock set
  // back during the suspend gives a negative value, which stays too.
  if (away <= limit) return;
  LOG_DEBUG("back to home");
  const PopupActivity popups =
      popupActivity ? popupActivity()
                    : PopupActivity{mgr_popup().operateStatus, mgr_popup().popupCount};
  if (platform::scenes().currentName() == scene_names::kGuess && popups.operateStatus == 0 &&
      popups.popupCount == 0) {
    platform::scenes().goTo(scene_names::kMainMenu);
  }
}

void SystemEventHandler::registerWithLoop() {
  // The callback keeps a bare this, so the handler must outlive its registration.
  platform::loop().onSystem([this](platform::SystemEvent event) {
    sptools::safe_call("onSystem", nullptr, [this, event] { handle(event); });
  });
}

SystemEventHandler& systemEventHandler() {
  static platform::ProcessInstance<SystemEventHandler> instance("systemEventHandler",
                                                                platform::Layer::App);
  return *instance;
}
