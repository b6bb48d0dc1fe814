// Keyboard text input. Letters arrive as UTF-8 text (the window's text input events, which follow
// the keyboard layout and input methods, or the script command `type`); editing keys arrive
// apart. Everything goes to the one focused receiver, usually a text field.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class EditKey { Backspace, Enter, Escape };

struct KeyboardReceiver {
  std::function<void(std::string_view text)> onText;
  std::function<void(EditKey key)> onKey;
  // The receiver is dropped once its owner is gone (a field destroyed with its screen); a
  // receiver without an owner stays until it is released.
  std::weak_ptr<const void> owner;
};

class Keyboard {
 public:
  // Makes the receiver the focus, replacing any other. Gives a number that releases it.
  std::uint64_t focus(KeyboardReceiver receiver);
  // Releases the focus if it is still the one `focus` gave that number.
  void release(std::uint64_t focusNumber);
  void clear() { receiver_.reset(); }
  bool hasFocus() const;

  // Delivers typed text to the focus. False when nothing has the focus.
  bool type(std::string_view text);
  bool press(EditKey key);

 private:
  std::optional<KeyboardReceiver> receiver_;
  std::uint64_t focusNumber_ = 0;
};

// The process-wide keyboard.
Keyboard& keyboard();

}  // namespace platform
