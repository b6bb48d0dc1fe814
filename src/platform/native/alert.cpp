/*
 * Keeps the open alerts in a vector whose last element is the top one. Alerts enter through show()
 * and leave by an answer, a cancel, the closing of their scene or clear(). Where a callback is
 * due, the alert is taken off the stack first and the callback is posted to the loop, so it may
 * open or close alerts without disturbing the code that removed its own.
 */
#include "platform/native/alert.h"

#include <algorithm>

#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/services/service_log.h"

namespace platform {

AlertId Alerts::show(std::string title, std::string message, std::vector<std::string> buttons,
                     std::function<void(int)> onAnswer) {
  // answer() accepts 1 to the number of buttons, so an alert with none could never be answered.
  if (buttons.empty()) buttons.emplace_back("OK");
  AlertId id{nextId_++};
  serviceLog().record("alerts", Json{{"title", title}, {"message", message}, {"buttons", buttons}});
  stack_.push_back(
      Alert{id, std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
  return id;
}

// The pointer leads into the vector, so it holds only until an alert is added or removed.
Alert* Alerts::find(AlertId id) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Alert& a) { return a.id == id; });
  return it == stack_.end() ? nullptr : &*it;
}

bool Alerts::setCancelButton(AlertId id, int index) {
  Alert* alert = find(id);
  if (!alert || index < 1 || index > static_cast<int>(alert->buttons.size())) return false;
  alert->cancelButton = index;
  return true;
}

bool Alerts::setDefaultButton(AlertId id, int index) {
  Alert* alert = find(id);
  if (!alert || index < 1 || index > static_cast<int>(alert->buttons.size())) return false;
  alert->defaultButton = index;
  return true;
}

bool Alerts::belongTo(AlertId id, std::string scene) {
  Alert* alert = find(id);
  if (!alert) return false;
  alert->scene = std::move(scene);
  return true;
}

void Alerts::closeSceneAlerts(std::string_view scene) {
  // Application alerts have an empty scene and would match an empty name.
  if (scene.empty()) return;
  std::vector<Alert> kept;
  std::vector<Alert> closed;
  // Both lists keep the stacking order, so the remaining alerts stay as they were and callbacks
  // are posted from the lowest closed alert upwards.
  for (Alert& alert : stack_) (alert.scene == scene ? closed : kept).push_back(std::move(alert));
  stack_ = std::move(kept);
  for (Alert& alert : closed) {
    if (alert.cancelButton == 0 || !alert.onAnswer) continue;
    loop().post(
        [callback = std::move(alert.onAnswer), index = alert.cancelButton] { callback(index); });
  }
}

bool Alerts::cancel(AlertId id) {
  Alert* alert = find(id);
  if (!alert) return false;
  // The distance from the start of the storage turns the found pointer back into an iterator.
  stack_.erase(stack_.begin() + (alert - stack_.data()));
  return true;
}

bool Alerts::answer(int index) {
  if (stack_.empty()) return false;
  if (index < 1 || index > static_cast<int>(stack_.back().buttons.size())) return false;
  // The callback is moved out first because pop_back destroys the alert that holds it.
  auto callback = std::move(stack_.back().onAnswer);
  stack_.pop_back();
  if (callback) loop().post([callback = std::move(callback), index] { callback(index); });
  return true;
}

const Alert* Alerts::top() const {
  return stack_.empty() ? nullptr : &stack_.back();
}

Json Alerts::topAsJson() const {
  const Alert* alert = top();
  if (!alert) return nullptr;
  return Json{{"title", alert->title}, {"message", alert->message}, {"buttons", alert->buttons}};
}

Alerts& alerts() {
  static ProcessInstance<Alerts> instance("alerts", Layer::Platform, StateScope::Run,
                                          [](Alerts& a) { a.clear(); });
  return *instance;
}

}  // namespace platform
