/*
 * Draws the on-screen keyboard and joins it to a text field and to the physical keyboard. create()
 * builds the hidden panel once, and openFor() loads a field's text, takes the keyboard focus and
 * slides the panel in. Taps on drawn keys, and the physical Backspace and Enter, go through
 * press(), which lets state_ change the buffer and then carries out the outcome it returns. Typed
 * text skips press() and is appended directly. The open_ flag ties the paths together: the
 * physical keyboard's handlers and the end of the closing slide both check it before acting.
 */
#include "common/ui_text_keyboard.h"

#include "common/ui_text.h"
#include "platform/display/font_library.h"
#include "platform/display/text.h"
#include "platform/input/keyboard.h"
#include "platform/input/touch_event.h"
#include "platform/native/native_layer.h"

namespace {

constexpr platform::Color kPanel{100 / 255.0, 100 / 255.0, 100 / 255.0, 1};
constexpr platform::Color kKey{180 / 255.0, 180 / 255.0, 180 / 255.0, 1};
constexpr platform::Color kShiftOn{100 / 255.0, 200 / 255.0, 100 / 255.0, 1};

}  // namespace

std::string SoftKeyboard::keyId(const softkbd::KeySpec& key) {
  switch (key.kind) {
    case softkbd::KeyKind::Character:
      return "softkey_" + key.value;
    case softkbd::KeyKind::Shift:
      return "softkey_shift";
    case softkbd::KeyKind::Backspace:
      return "softkey_backspace";
    case softkbd::KeyKind::Switch:
      return "softkey_switch";
    case softkbd::KeyKind::Space:
      return "softkey_space";
    case softkbd::KeyKind::Enter:
      return "softkey_enter";
  }
  return "softkey";
}

// The object must already be held by a shared_ptr when buildKeys() runs, because the key handlers
// take a weak reference to it. The keys' group is inserted after the panel, so the keys lie above
// it.
std::shared_ptr<SoftKeyboard> SoftKeyboard::create(platform::Size content) {
  auto keyboard = std::make_shared<SoftKeyboard>();
  keyboard->content_ = content;
  const platform::Bounds box = softkbd::panelBox(content);
  auto panel = std::make_shared<platform::Rect>(box.width(), box.height());
  panel->anchorX = 0;
  panel->anchorY = 0;
  panel->x = box.xMin;
  panel->y = box.yMin;
  panel->fill = kPanel;
  // The panel swallows touches between the keys, so nothing below reacts to them.
  panel->onTouch = [](const platform::TouchEvent&) { return true; };
  panel->onTap = [](const platform::TapEvent&) { return true; };
  keyboard->insert(panel);
  keyboard->keys_ = std::make_shared<platform::Group>();
  keyboard->insert(keyboard->keys_);
  keyboard->buildKeys();
  // The closed position matches the end of the closing slide, half the content height down. At y =
  // 0 the keyboard's own coordinates equal content coordinates, which is what panelBox() and
  // placeKeys() give.
  keyboard->y = content.height / 2;
  keyboard->alpha = 0;
  keyboard->visible = false;
  platform::nativeLayer().insert(keyboard);
  return keyboard;
}

void SoftKeyboard::buildKeys() {
  keys_->removeAll();
  // The keyboard owns its keys and each key owns its handler, so a strong reference in the handler
  // would form a cycle and keep the keyboard alive.
  std::weak_ptr<DisplayObject> weakSelf = weak();
  for (const auto& placed : softkbd::placeKeys(state_.layout(), content_)) {
    auto key = std::make_shared<platform::Group>();
    key->id = keyId(placed.key);
    key->x = placed.box.xMin;
    key->y = placed.box.yMin;
    auto cap = std::make_shared<platform::RoundedRect>(placed.box.width(), placed.box.height(), 3);
    cap->anchorX = 0;
    cap->anchorY = 0;
    // Shift shows only in the colour of its own key, since the labels do not depend on it.
    const bool shiftLit = placed.key.kind == softkbd::KeyKind::Shift && state_.shift();
    cap->fill = shiftLit ? kShiftOn : kKey;
    key->insert(cap);
    auto label = std::make_shared<platform::Text>(softkbd::keyLabel(placed.key),
                                                  std::string(platform::kSystemFontBold),
                                                  softkbd::keyFontSize(placed.key));
    label->color = {0, 0, 0, 1};
    label->x = placed.box.width() / 2;
    label->y = placed.box.height() / 2;
    key->insert(label);
    const softkbd::KeySpec keySpec = placed.key;
    std::weak_ptr<DisplayObject> weakKey = key;
    key->onTouch = [weakSelf, weakKey, keySpec](const platform::TouchEvent& touch) {
      if (touch.phase != platform::TouchPhase::Ended) return true;
      auto self = std::static_pointer_cast<SoftKeyboard>(weakSelf.lock());
      // A press on shift or switch rebuilds all keys from inside this handler. Holding the key
      // here keeps it, and the spec handed to press(), alive until the call returns.
      auto keyObject = weakKey.lock();
      if (!self || !keyObject) return true;
      auto local = keyObject->contentToLocal({touch.x, touch.y});
      // A key acts when the touch ends on it.
      if (local && keyObject->localBounds().contains(*local)) self->press(keySpec);
      return true;
    };
    keys_->insert(key);
  }
}

// With the field already destroyed the buffer still changes, but nothing is written. Enter asks
// for both the write and the close.
void SoftKeyboard::press(const softkbd::KeySpec& key) {
  const softkbd::PressOutcome outcome = state_.press(key);
  auto field = field_.lock();
  if (outcome.writeBuffer && field) field->setText(state_.buffer());
  if (outcome.relabel) buildKeys();
  if (outcome.close) close();
}

// A null field opens the keyboard with an empty buffer.
void SoftKeyboard::openFor(const std::shared_ptr<TextFieldElement>& field) {
  field_ = field;
  fieldShown_ = field.get();
  state_.open(field ? field->getText() : std::string());
  open_ = true;
  takeKeyboard();
  slide(true);
}

void SoftKeyboard::takeKeyboard() {
  std::weak_ptr<SoftKeyboard> weakSelf = std::static_pointer_cast<SoftKeyboard>(shared_from_this());
  platform::KeyboardReceiver receiver;
  // Typed text is taken as it comes, so the panel's shift state does not alter it.
  receiver.onText = [weakSelf](std::string_view typed) {
    auto self = weakSelf.lock();
    if (!self || !self->open_) return;
    self->state_.typeText(typed);
    if (auto field = self->field_.lock()) field->setText(self->state_.buffer());
  };
  receiver.onKey = [weakSelf](platform::EditKey key) {
    auto self = weakSelf.lock();
    if (!self || !self->open_) return;
    // An empty value and zero width are enough here, because the state reads only the kind for
    // these two keys.
    if (key == platform::EditKey::Backspace) self->press({softkbd::KeyKind::Backspace, "", 0});
    if (key == platform::EditKey::Enter) self->press({softkbd::KeyKind::Enter, "", 0});
    if (key == platform::EditKey::Escape) self->close();
  };
  receiver.owner = owner_;
  focusNumber_ = platform::keyboard().focus(std::move(receiver));
}

// A second call does nothing. Earlier edits have already reached the field, so closing with Escape
// does not undo them.
void SoftKeyboard::close() {
  if (!open_) return;
  open_ = false;
  fieldShown_ = nullptr;
  if (focusNumber_) platform::keyboard().release(focusNumber_);
  focusNumber_ = 0;
  slide(false);
}

void SoftKeyboard::slide(bool in) {
  // A slide still running is cancelled first, so that two tweens do not pull y and alpha in
  // opposite directions.
  if (slideTween_) platform::tweens().cancel(slideTween_);
  visible = true;
  auto self = std::static_pointer_cast<SoftKeyboard>(shared_from_this());
  std::weak_ptr<SoftKeyboard> weakSelf = self;
  platform::TweenOptions options;
  options.timeMs = kSlideMs;
  if (!in) {
    options.onComplete = [weakSelf] {
      auto keyboard = weakSelf.lock();
      // The keyboard may have been opened again in the meantime, so it is hidden only if it is
      // still closed.
      if (keyboard && !keyboard->open_) keyboard->visible = false;
    };
  }
  platform::TweenValues to;
  to.y = in ? 0 : content_.height / 2;
  to.alpha = in ? 1 : 0;
  slideTween_ = platform::tweens().to(self, to, std::move(options));
}
