// The text field. On devices it is a one-line field (or a multi-line box) that takes the keyboard
// focus: the physical keyboard and input methods type into it (letters arrive as text input, so
// every script arrives right) and it reports began, editing, submitted and ended. On the desktop
// simulator the game draws the field itself and types into it with its own software keyboard.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/json.h"

class SoftKeyboard;

namespace ui_text {

struct TextInputEvent {
  std::string phase;          // "began", "editing", "submitted", "ended"
  std::string text;           // editing and submitted: the whole current text
  int startPosition = 0;      // editing: where the change starts (characters, from 1)
  std::string newCharacters;  // editing: what was typed ("" for a deletion)
};

struct TextFieldParams {
  double left = 0;  // bounds, in the coordinates of the group the field lives in
  double top = 0;
  double width = 0;
  double height = 0;
  std::string text;
  std::string
      font;  // "" for "AmericanTypewriter" (devices) / "AmericanTypewriter-Bold" (simulator)
  double size = 20;
  Json textColor;                // [r, g, b, a] 0-255; white when absent
  std::string align = "center";  // "left", "center", "right"; the simulator also knows "multiline"
  std::function<void(const TextInputEvent&)> onInputEvent;
  bool isMultiLine = false;
  std::string inputType = "default";
  bool isSecure = false;
  bool focusKeyboard = false;
  std::optional<bool> hasBackground;
};

// The native font size for a requested size on a device: half of it, doubled again on a device
// that is not Android whose content units per device pixel are below 0.5.
double nativeFontSize(std::optional<double> requested, bool android, double unitsPerPixel);
// Whether a native field draws its own background when the caller did not say: on Apple devices
// only from platform version 5 on; elsewhere the platform's default (drawn).
bool nativeBackground(std::string_view platformName, std::string_view platformVersion);
// True when the device reports the platform name "Win".
bool isSimulatorOnWindows();
// Whether the game runs on the desktop simulator (the device profile's environment).
bool onSimulator();

}  // namespace ui_text

class TextFieldElement : public TuiElement {
 public:
  TextFieldElement() : TuiElement("inputtext", tui::OriginKind::TopLeft) {}
  ~TextFieldElement() override;

  // Replaces the text ("" for none).
  void setText(std::string_view text);
  std::string getText() const { return text_; }
  // Components 0-255; one not given is 255.
  void setTextColor(std::optional<double> r = {}, std::optional<double> g = {},
                    std::optional<double> b = {}, std::optional<double> a = {});
  void setPos(double x, double y);
  platform::Point getPos() const { return {x, y}; }
  // Devices: takes the keyboard focus. Simulator: shows the software keyboard when true and hides
  // it otherwise.
  void setFocus(bool focus);
  bool focused() const;
  // Takes the field away (its keyboard released or hidden first).
  void removeField();

  // The drawn parts, for tests and dumps.
  const std::shared_ptr<platform::Text>& textObject() const { return textObject_; }
  const std::shared_ptr<platform::Rect>& background() const { return background_; }
  SoftKeyboard* keyboard() const { return keyboard_.get(); }
  // The font size the field asked the device for, in points (devices only).
  double nativeFontSize = 0;

 private:
  friend std::shared_ptr<TextFieldElement> makeTextField(const ui_text::TextFieldParams& params);
  void emit(ui_text::TextInputEvent event) const;
  void placeText();
  void typeText(std::string_view typed);
  void deleteBack();
  void submit();
  std::string shownText() const;

  ui_text::TextFieldParams params_;
  bool simulator_ = false;
  std::string text_;
  std::shared_ptr<platform::Text> textObject_;
  std::shared_ptr<platform::Rect> background_;
  std::shared_ptr<SoftKeyboard> keyboard_;
  std::uint64_t focusNumber_ = 0;
  std::shared_ptr<const char> owner_ = std::make_shared<const char>(0);
};

namespace ui_text {
// Makes a text field from its parameters (bounds are required: a field of negative size gets 0).
std::shared_ptr<TextFieldElement> newText(const TextFieldParams& params);
}  // namespace ui_text
