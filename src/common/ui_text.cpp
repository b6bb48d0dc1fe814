/*
 * Builds text fields and runs their typing. makeTextField picks one of two forms: on the simulator
 * a drawn box whose input comes from a shared software keyboard, elsewhere a box whose setFocus
 * registers a receiver with the platform keyboard. From that receiver, text goes through typeText
 * or deleteBack into text_, placeText shows and positions it, and emit tells onInputEvent.
 * focusNumber_ stands for the field's claim on the platform keyboard, with 0 for none; submit,
 * removeField and the destructor give it back.
 */
#include "common/ui_text.h"

#include <algorithm>
#include <cmath>

#include "common/cfg.h"
#include "common/mgr_tui_dump.h"
#include "common/ui_label.h"
#include "common/ui_text_keyboard.h"
#include "platform/device.h"
#include "platform/display/line.h"
#include "platform/display_config.h"
#include "platform/input/keyboard.h"
#include "platform/input/touch_event.h"
#include "platform/utf8.h"

// Declared here because newText calls it before its definition. It has to stay in the global
// namespace to be the friend that TextFieldElement names.
std::shared_ptr<TextFieldElement> makeTextField(const ui_text::TextFieldParams& given);

namespace ui_text {

double nativeFontSize(std::optional<double> requested, bool android, double unitsPerPixel) {
  // A request for 30 gives 15, or 30 again off Android at 0.25 units per pixel. With no request
  // the size starts at 20 and is not halved.
  double size = requested ? *requested / 2 : 20;
  if (!android && unitsPerPixel < 0.5) size *= 2;
  return size;
}

bool nativeBackground(std::string_view platformName, std::string_view platformVersion) {
  const bool apple = platformName == "iPhone OS" || platformName == "Mac OS X" ||
                     platformName == "iPad OS" || platformName == "tvOS";
  if (!apple) return true;
  int major = 0;
  // Only the leading digits count, so "6.1" gives 6.
  for (char c : platformVersion) {
    if (c < '0' || c > '9') break;
    major = major * 10 + (c - '0');
    // Stops a long run of digits from overflowing the int; any value this large already passes the
    // test below.
    if (major > 1000) break;
  }
  return major > 4;
}

bool isSimulatorOnWindows() {
  return platform::device().platformName() == "Win";
}

bool onSimulator() {
  // The device profile is fixed for a run, so asking at every field decides once per run.
  return platform::device().isSimulator();
}

std::shared_ptr<TextFieldElement> newText(const TextFieldParams& params) {
  return makeTextField(params);
}

}  // namespace ui_text

namespace {

constexpr platform::Color kSimulatorOutline{140 / 255.0, 140 / 255.0, 140 / 255.0, 1};
constexpr platform::Color kSimulatorFill{180 / 255.0, 180 / 255.0, 180 / 255.0, 1};

// The simulator profile's field is drawn large and shown at half scale, so it stays sharp.
constexpr double kSimulatorTextScale = 0.5;
constexpr double kUnitsPerPoint = 2;

// The keyboard of the simulator, shared by every field: one panel looks the same as one per
// field, and panels of fields long gone cannot pile up in the native layer.
std::shared_ptr<SoftKeyboard> simulatorKeyboard() {
  // A weak pointer does not keep the panel alive by itself. A panel that has been taken off the
  // display has no parent and is replaced by a new one.
  static std::weak_ptr<SoftKeyboard> shared;
  auto keyboard = shared.lock();
  if (!keyboard || !keyboard->parent()) {
    keyboard = SoftKeyboard::create(platform::displayConfig().content());
    shared = keyboard;
  }
  return keyboard;
}

}  // namespace

std::shared_ptr<TextFieldElement> makeTextField(const ui_text::TextFieldParams& given) {
  tui_dump::ensureDescribers();
  auto field = std::make_shared<TextFieldElement>();
  ui_text::TextFieldParams params = given;
  // The limits are applied to the copy after it was stored nowhere else, so the drawing and the
  // later placeText calls work with the same size.
  params.width = std::clamp(params.width, 0.0, tui::kMaxUnits);
  params.height = std::clamp(params.height, 0.0, tui::kMaxUnits);
  field->simulator_ = ui_text::onSimulator();
  field->params_ = params;
  const auto& profile = platform::device().profile();
  // Infinity, NaN, zero and negative sizes become 20, and 5000 becomes 1000.
  const double requested =
      std::isfinite(params.size) && params.size > 0 ? std::min(params.size, 1000.0) : 20;
  // The field owns the box and the box owns its touch handler, so a strong pointer in the handler
  // would form a cycle and the field would never be destroyed.
  std::weak_ptr<TextFieldElement> weak = field;

  if (field->simulator_) {
    const std::string font = params.font.empty() ? "AmericanTypewriter-Bold" : params.font;
    // The box reaches 2 units beyond the bounds on each side, hence 4 more in size and 2 less in
    // position.
    auto box = std::make_shared<platform::RoundedRect>(params.width + 4, params.height + 4, 2);
    box->anchorX = 0;
    box->anchorY = 0;
    box->x = params.left - 2;
    box->y = params.top - 2;
    box->fill = kSimulatorFill;
    box->strokeColor = kSimulatorOutline;
    box->strokeWidth = 1;
    field->background_ = box;
    field->insert(box);
    if (cfg().flag("debuglabel")) {
      const double l = params.left, t = params.top, r = l + params.width, b = t + params.height;
      auto edges = std::make_shared<platform::Line>(platform::Point{l, t}, platform::Point{r, t});
      edges->append({r, b});
      edges->append({l, b});
      edges->append({l, t});
      field->insert(edges);
    }
    auto text = std::make_shared<platform::Text>("", font, requested * 2);
    text->xScale = text->yScale = kSimulatorTextScale;
    if (params.align == "multiline") {
      // The text's own size is measured before scaling: a field 200 wide needs 400 here to cover
      // 200 at half scale.
      text->width = params.width / kSimulatorTextScale;
      text->height = params.height / kSimulatorTextScale;
    }
    text->anchorY = 0;
    text->y = params.top;
    field->textObject_ = text;
    field->insert(text);
    field->keyboard_ = simulatorKeyboard();
    // A touch that ends on the box opens the keyboard for this field.
    box->onTouch = [weak](const platform::TouchEvent& touch) {
      if (touch.phase == platform::TouchPhase::Ended) {
        if (auto self = weak.lock()) self->setFocus(true);
      }
      return true;
    };
  } else {
    // Content units per device pixel are the inverse of the scale: 4 gives 0.25, which is low
    // enough for nativeFontSize to double the size off Android. A scale that is not positive
    // counts as 1 unit.
    const double units = profile.contentScale > 0 ? 1 / profile.contentScale : 1;
    const std::string font = params.font.empty() ? "AmericanTypewriter" : params.font;
    const double size =
        ui_text::nativeFontSize(requested, profile.platformName == "Android", units);
    // The caller's choice wins; the platform decides only when none was made.
    const bool background = params.hasBackground.value_or(
        ui_text::nativeBackground(profile.platformName, profile.platformVersion));
    auto box = std::make_shared<platform::RoundedRect>(params.width, params.height, 4);
    box->anchorX = 0;
    box->anchorY = 0;
    box->x = params.left;
    box->y = params.top;
    box->fill = {1, 1, 1, background ? 1.0 : 0.0};
    box->strokeColor = {0.6, 0.6, 0.6, background ? 1.0 : 0.0};
    box->strokeWidth = background ? 1 : 0;
    box->isHitTestable = true;  // a field without background still takes its touches
    field->background_ = box;
    field->insert(box);
    // Native font sizes are in points; a phone of the game's design shows two content units per
    // point, so the field draws its points at that scale.
    field->nativeFontSize = size;
    auto text = std::make_shared<platform::Text>("", font, size * kUnitsPerPoint);
    if (params.isMultiLine) {
      // The 8 units are a margin of 4 on both sides, the same 4 that placeText adds at the left
      // edge.
      text->width = std::max(0.0, params.width - 8);
      text->anchorY = 0;
      text->y = params.top + 4;
    } else {
      text->y = params.top + params.height / 2;
    }
    field->textObject_ = text;
    field->insert(text);
    box->onTouch = [weak](const platform::TouchEvent& touch) {
      if (touch.phase == platform::TouchPhase::Ended) {
        if (auto self = weak.lock()) self->setFocus(true);
      }
      return true;
    };
  }
  field->textObject_->color = ui_label::colorFrom255(params.textColor);
  // The simulator's field starts empty, whatever it was given.
  field->setText(field->simulator_ ? std::string_view() : std::string_view(params.text));
  // On a device this sends "began" before newText has returned, so the handler cannot count on its
  // caller having the field yet.
  if (params.focusKeyboard) field->setFocus(true);
  return field;
}

// Cleans up without removeField, because shared_from_this throws once the last owner is gone. The
// simulator's keyboard is shared, so it is closed only while it is open for this field.
TextFieldElement::~TextFieldElement() {
  if (focusNumber_) platform::keyboard().release(focusNumber_);
  // A field that goes with its screen takes the simulator's keyboard down with it.
  if (keyboard_ && keyboard_->isOpenFor(this)) keyboard_->close();
}

std::string TextFieldElement::shownText() const {
  if (!params_.isSecure) return text_;
  std::string dots;
  // Counts characters rather than bytes, so a letter of several bytes shows one dot.
  for (std::size_t i = 0; i < platform::utf8::length(text_); ++i) dots += "\xE2\x80\xA2";
  return dots;
}

void TextFieldElement::placeText() {
  const auto& p = params_;
  textObject_->text = shownText();
  // Measured after the new text is set, since right and centre alignment depend on its width.
  const double w = textObject_->contentSize().width * std::abs(textObject_->xScale);
  double left;
  // On a device, with left 10, width 200 and a text 60 wide, the left edge lands at 14 for "left",
  // 146 for "right" and 80 for centre.
  if (p.align == "left" || p.align == "multiline") {
    left = p.left + (simulator_ ? 0 : 4);
  } else if (p.align == "right") {
    left = p.left + p.width - w - (simulator_ ? 0 : 4);
  } else {
    left = p.left + (p.width - w) / 2;
  }
  // x places the anchor, not the edge: left 80, w 60 and anchorX 0.5 give 110.
  textObject_->x = left + textObject_->anchorX * w;
}

void TextFieldElement::setText(std::string_view text) {
  // No event is sent for text set by code, so a handler may call this without being called again.
  text_ = std::string(text);
  placeText();
}

void TextFieldElement::setTextColor(std::optional<double> r, std::optional<double> g,
                                    std::optional<double> b, std::optional<double> a) {
  textObject_->color = ui_label::colorFrom255(r, g, b, a);
}

void TextFieldElement::setPos(double newX, double newY) {
  x = newX;
  y = newY;
}

void TextFieldElement::emit(ui_text::TextInputEvent event) const {
  if (params_.onInputEvent) params_.onInputEvent(event);
}

bool TextFieldElement::focused() const {
  if (simulator_) return keyboard_ && keyboard_->isOpen();
  return focusNumber_ != 0 && platform::keyboard().hasFocus();
}

void TextFieldElement::setFocus(bool focus) {
  // Needs a field already owned by a shared pointer, as makeTextField provides; otherwise this
  // throws.
  auto self = std::static_pointer_cast<TextFieldElement>(shared_from_this());
  if (simulator_) {
    if (!keyboard_) return;
    if (focus) {
      keyboard_->openFor(self);
    } else {
      keyboard_->close();
    }
    return;
  }
  // Devices take the focus whatever the flag says.
  std::weak_ptr<TextFieldElement> weak = self;
  // The receiver is handed to the platform keyboard, so its handlers hold weak pointers and do
  // nothing once the field is gone.
  platform::KeyboardReceiver receiver;
  receiver.onText = [weak](std::string_view typed) {
    if (auto field = weak.lock()) field->typeText(typed);
  };
  receiver.onKey = [weak](platform::EditKey key) {
    // This shared pointer keeps the field alive to the end of the handler, even if onInputEvent
    // removes it while submit is still running.
    auto field = weak.lock();
    if (!field) return;
    if (key == platform::EditKey::Backspace) field->deleteBack();
    // Enter submits a one-line field, but in a multi-line field it is typed as a line break and
    // reported as editing.
    if (key == platform::EditKey::Enter && !field->params_.isMultiLine) field->submit();
    if (key == platform::EditKey::Enter && field->params_.isMultiLine) field->typeText("\n");
  };
  receiver.owner = owner_;
  // The number is stored before "began" goes out, so a handler that removes the field at once
  // still releases the focus.
  focusNumber_ = platform::keyboard().focus(std::move(receiver));
  emit({.phase = "began"});
}

void TextFieldElement::typeText(std::string_view typed) {
  // Taken before the text grows: with "abc" held, typing "d" reports position 4.
  const int start = static_cast<int>(platform::utf8::length(text_)) + 1;
  text_ += typed;
  placeText();
  emit({.phase = "editing",
        .text = text_,
        .startPosition = start,
        .newCharacters = std::string(typed)});
}

void TextFieldElement::deleteBack() {
  if (text_.empty()) return;
  // Keeps everything up to the last character but one, however many bytes the dropped one has:
  // "abc" becomes "ab", and the reported position is 3.
  text_ = platform::utf8::sub(text_, 1, -2);
  placeText();
  emit({.phase = "editing",
        .text = text_,
        .startPosition = static_cast<int>(platform::utf8::length(text_)) + 1});
}

void TextFieldElement::submit() {
  // The keyboard goes first; then the field tells what it holds.
  if (focusNumber_) platform::keyboard().release(focusNumber_);
  // Cleared before the events, so a handler that takes the focus again keeps its new number.
  focusNumber_ = 0;
  emit({.phase = "submitted", .text = text_});
  emit({.phase = "ended"});
}

void TextFieldElement::removeField() {
  // Holds the field until the function ends, as tui_removeSelf may drop the last other reference.
  auto keep = shared_from_this();
  if (simulator_ && keyboard_) keyboard_->close();
  if (focusNumber_) platform::keyboard().release(focusNumber_);
  focusNumber_ = 0;
  tui_removeSelf();
}
