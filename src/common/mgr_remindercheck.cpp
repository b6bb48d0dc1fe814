/*
 * Asks the player for a rating and stores the answer as a 1 in the settings, where later calls
 * find a rating or a refusal and stay silent. checkReminder either settles at once through onRated
 * or shows the alert, whose handler passes the answer to onAnswer and then runs the closed
 * callback. The busy flag spans that wait, so a call made meanwhile opens no second alert.
 */
#include "common/mgr_remindercheck.h"

#include <algorithm>

#include <array>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "common/sptools_platform.h"
#include "platform/native/alert.h"
#include "platform/process_state.h"
#include "platform/services/store.h"

namespace {
bool holdsOne(const char* key) {
  // Only a numeric 1 counts: a missing key, a text "1" or a true reads as not set.
  const auto value = mgr_settings().getNumber(key);
  return value && *value == 1;
}

void runProtected(const char* label, const MgrRemindercheck::Callback& fn) {
  if (fn) sptools::safe_call(label, nullptr, fn);
}
}  // namespace

void MgrRemindercheck::checkReminder(Callback rated, Callback closed) {
  onRated = std::move(rated);
  onClosed = std::move(closed);
  // A build under no store has nowhere to be rated: it never asks.
  if (!cfg().flag("enabledReminderCheck") || !platform::store().hasStore() || busy ||
      holdsOne("isNotRate") || holdsOne("rate")) {
    runProtected("onRated", onRated);
    return;
  }
  // Set before the alert is shown, since the answer handler is what clears it.
  busy = true;
  const std::array<Answer, 3> order = sptools::isiOS()
                                          ? std::array{Answer::Now, Answer::No, Answer::Later}
                                          : std::array{Answer::Later, Answer::No, Answer::Now};
  auto label = [](Answer answer) {
    switch (answer) {
      case Answer::Now:
        return mgr_lang().getString("remindercheck_button_now");
      case Answer::No:
        return mgr_lang().getString("remindercheck_button_no");
      case Answer::Later:
        return mgr_lang().getString("remindercheck_button_later");
    }
    return std::string();
  };
  // The shipped titles name the game too ("Enjoying {app_name}?"), so both texts are filled.
  const Json appName = {{"app_name", cfg().text("appName")}};
  // The handler holds its own copies of both callbacks, because a later call overwrites the
  // members even while this alert is up.
  const auto asked =
      platform::alerts().show(mgr_lang().getString("remindercheck_title", appName),
                              mgr_lang().getString("remindercheck_message", appName),
                              {label(order[0]), label(order[1]), label(order[2])},
                              [this, order, rated = onRated, closed = onClosed](int index) {
                                // Buttons count from 1, the array from 0: button 3 on iOS is
                                // order[2], Later. Any other index stores nothing and skips
                                // onRated, but still clears busy and runs closed.
                                if (index >= 1 && index <= 3) onAnswer(order[index - 1], rated);
                                busy = false;
                                runProtected("onClosed", closed);
                              });
  // Declining to choose now is "later".
  const auto laterAt = std::find(order.begin(), order.end(), Answer::Later) - order.begin();
  // Later sits at 2 on iOS and at 0 elsewhere, giving button 3 or 1.
  platform::alerts().setCancelButton(asked, static_cast<int>(laterAt) + 1);
}

void MgrRemindercheck::onAnswer(Answer answer, const Callback& rated) {
  LOG_DEBUG("mgr_remindercheck answer", static_cast<int>(answer));
  switch (answer) {
    case Answer::Now:
      // Stored before the page opens, so the answer counts whatever the player does there.
      mgr_settings().set("rate", 1);
      openRatePage();
      break;
    case Answer::No:
      mgr_settings().set("isNotRate", 1);
      break;
    case Answer::Later:
      mgr_settings().set("isRemind", 1);
      break;
  }
  runProtected("onRated", rated);
}

void MgrRemindercheck::openRatePage() {
  const bool amazon = platform::store().target() == "amazon";
  platform::store().showRatePage(
      {cfg().text("iOSAppId"), cfg().text("PackageName"), {amazon ? "amazon" : "google"}});
}

MgrRemindercheck& mgr_remindercheck() {
  static platform::ProcessInstance<MgrRemindercheck> instance("mgr_remindercheck",
                                                              platform::Layer::Common);
  return *instance;
}
