// The rate reminder: from time to time (the caller decides when) an alert asks the player to rate
// the game, with the answers now, never and later. "Now" opens the store's rate page; a player who
// rated or refused is never asked again.
//
//   mgr_remindercheck().checkReminder([] { /* settled for now */ }, [] { /* alert gone */ });
#pragma once

#include <functional>

class MgrRemindercheck {
 public:
  using Callback = std::function<void()>;

  // Shows the reminder when it is due. When it is not (switched off, no store to rate in, already
  // on screen, rated or refused) only onRated runs, at once. Otherwise onRated runs after any
  // answer, then onClosed. Both run as protected calls; the alert answers to the callbacks of the
  // call that showed it.
  void checkReminder(Callback onRated = {}, Callback onClosed = {});

  bool busy = false;  // the alert is on screen
  // The callbacks of the last call.
  Callback onRated;
  Callback onClosed;

 private:
  enum class Answer { Now, No, Later };
  void onAnswer(Answer answer, const Callback& rated);
  static void openRatePage();
};

// The process-wide rate reminder.
MgrRemindercheck& mgr_remindercheck();
