// The software keyboard of the desktop simulator: a dark panel over the lower part of the screen
// with the keys of ui_text_keyboard_layout. It lives in the native layer (above every scene and
// popup). Closed, it rests half a screen lower and fully transparent; opening slides it in over
// 200 ms. Keys act when a touch on them ends; the buffer is written into the field it was opened
// for; while it is open, a physical keyboard (and the script command `type`) types into the same
// buffer. Each key carries the id "softkey_" + its character (or shift, backspace, switch, space,
// enter), so scripts can tap it.
#pragma once

#include <memory>
#include <vector>

#include "common/ui_text_keyboard_layout.h"
#include "platform/display/group.h"
#include "platform/display/rect.h"
#include "platform/tween.h"

class TextFieldElement;

class SoftKeyboard : public platform::Group {
 public:
  static constexpr std::int64_t kSlideMs = 200;

  // A closed keyboard for a content area of that size, inserted into the native layer.
  static std::shared_ptr<SoftKeyboard> create(platform::Size content);
  std::string_view typeName() const override { return "softkeyboard"; }

  // Copies the field's text into the buffer and slides the panel in.
  void openFor(const std::shared_ptr<TextFieldElement>& field);
  // Slides the panel away (the buffer is not written).
  void close();
  bool isOpen() const { return open_; }
  // True while open for that field.
  bool isOpenFor(const TextFieldElement* field) const { return open_ && fieldShown_ == field; }
  const softkbd::KeyboardState& state() const { return state_; }

  // The id a key carries.
  static std::string keyId(const softkbd::KeySpec& key);

 private:
  void buildKeys();
  void press(const softkbd::KeySpec& key);
  void slide(bool in);
  void takeKeyboard();

  platform::Size content_;
  softkbd::KeyboardState state_;
  std::weak_ptr<TextFieldElement> field_;
  const TextFieldElement* fieldShown_ = nullptr;  // identity only: compared, never followed
  std::shared_ptr<platform::Group> keys_;
  platform::TweenId slideTween_;
  bool open_ = false;
  std::uint64_t focusNumber_ = 0;
  std::shared_ptr<const char> owner_ = std::make_shared<const char>(0);
};
