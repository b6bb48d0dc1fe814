// The native alert: a title, a message and one to three buttons, answered with the 1-based index
// of the pressed button. Alerts stack; only the top one takes input and it blocks touches below.
// This file holds the model every layer calls; the engine draws the top alert over the stage.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace platform {

struct AlertId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(AlertId, AlertId) = default;
};

struct Alert {
  AlertId id;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(int index)> onAnswer;  // 1-based
  // The button that declines (what Escape presses on a desktop); 0 when none does.
  int cancelButton = 0;
};

class Alerts {
 public:
  // Opens an alert on top of any open one. The answer callback runs on a later loop tick, never
  // inside show() or answer().
  AlertId show(std::string title, std::string message, std::vector<std::string> buttons,
               std::function<void(int index)> onAnswer = {});
  // Names the button of an open alert that declines it (1-based); false when the alert is not
  // open or has no such button.
  bool setCancelButton(AlertId id, int index);
  // Closes an alert without calling back (the platform's cancelAlert).
  bool cancel(AlertId id);
  // Presses button `index` (1-based) of the top alert. False when no alert is open or the index
  // is not one of its buttons.
  bool answer(int index);

  const Alert* top() const;
  bool open() const { return !stack_.empty(); }
  // The top alert as {"title", "message", "buttons"}, or null.
  Json topAsJson() const;
  void clear() { stack_.clear(); }

 private:
  std::vector<Alert> stack_;
  std::uint64_t nextId_ = 1;
};

// The process-wide alerts.
Alerts& alerts();

}  // namespace platform
