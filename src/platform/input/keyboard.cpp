#include "platform/input/keyboard.h"

#include "platform/process_state.h"

namespace platform {

namespace {
// True for a weak pointer that was never tied to anything (as opposed to one whose owner died).
bool neverTied(const std::weak_ptr<const void>& owner) {
  const std::weak_ptr<const void> empty;
  return !owner.owner_before(empty) && !empty.owner_before(owner);
}
}  // namespace

std::uint64_t Keyboard::focus(KeyboardReceiver receiver) {
  receiver_ = std::move(receiver);
  return ++focusNumber_;
}

void Keyboard::release(std::uint64_t focusNumber) {
  if (focusNumber == focusNumber_) receiver_.reset();
}

bool Keyboard::hasFocus() const {
  return receiver_ && (neverTied(receiver_->owner) || !receiver_->owner.expired());
}

bool Keyboard::type(std::string_view text) {
  if (!hasFocus()) return false;
  auto onText = receiver_->onText;  // the receiver may move the focus while it runs
  if (onText) onText(text);
  return true;
}

bool Keyboard::press(EditKey key) {
  if (!hasFocus()) return false;
  auto onKey = receiver_->onKey;
  if (onKey) onKey(key);
  return true;
}

Keyboard& keyboard() {
  static ProcessInstance<Keyboard> instance("keyboard", Layer::Platform, StateScope::Run,
                                            [](Keyboard& k) { k.clear(); });
  return *instance;
}

}  // namespace platform
