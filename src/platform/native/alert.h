// The native alert: a title, a message and one to three buttons, answered with the 1-based index
// of the pressed button. Alerts stack; only the top one takes input and it blocks touches below.
// On a desktop Enter (or Space) presses the alert's default button, drawn as such, and Escape its
// cancel button where it has one. An alert may belong to a scene: leaving that scene answers it
// as its cancel button, so no question is left standing over a screen it no longer concerns.
// This file holds the model every layer calls; the engine draws the top alert over the stage.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
  // The button Enter and Space press, drawn as the default: the first unless set otherwise.
  int defaultButton = 1;
  // The scene the alert belongs to; empty for the application's own alerts.
  std::string scene;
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
  // Names the button that Enter presses and that is drawn as the default (1-based); false as
  // above. A question whose first answer destroys something makes its safe answer the default.
  bool setDefaultButton(AlertId id, int index);
  // Ties an open alert to a scene by name; false when the alert is not open.
  bool belongTo(AlertId id, std::string scene);
  // Answers every open alert of that scene with its cancel button (later tick, as answer does);
  // one without a cancel button closes without calling back.
  void closeSceneAlerts(std::string_view scene);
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
  Alert* find(AlertId id);

  std::vector<Alert> stack_;
  std::uint64_t nextId_ = 1;
};

// The process-wide alerts.
Alerts& alerts();

}  // namespace platform
