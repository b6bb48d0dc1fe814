// The button widget, in two forms: an image button (a default picture and an optional pressed
// picture shown while the finger is down on it) and a text button (a drawn box with a label).
// Its origin is the top-left corner of its box.
//
// The event function receives every phase of a touch that began on the button: "began",
// "moved", and "ended" when the finger is lifted over the button, or "cancelled" when it is lifted
// elsewhere or the touch is cancelled. The widget plays no sound.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/input/touch_event.h"

namespace platform::widget {

class Button;
class ScrollView;

struct ButtonEvent {
  TouchPhase phase = TouchPhase::Began;
  const TouchEvent* touch = nullptr;  // the touch behind it, valid during the call
  Button* target = nullptr;
};
// Gives true when it handled the event.
using ButtonHandler = std::function<bool(const ButtonEvent&)>;

struct ImageButtonOptions {
  std::string defaultFile;  // a picture of the resource folder
  std::string overFile;     // "" for no pressed picture
  ButtonHandler onEvent;
};

struct TextButtonOptions {
  double left = 0;
  double top = 0;
  double width = 120;
  double height = 50;
  std::string id;
  std::string label;
  std::string font = std::string(kSystemFontBold);
  double fontSize = 20;
  ButtonHandler onEvent;
  // The look: a rounded box, lighter while pressed.
  Color fill{0.22, 0.45, 0.78, 1};
  Color fillPressed{0.35, 0.6, 0.92, 1};
  Color stroke{0.85, 0.9, 1, 1};
  Color labelColor{1, 1, 1, 1};
};

class Button : public Group {
 public:
  // Nothing when the default picture cannot be loaded.
  static std::shared_ptr<Button> withImages(const ImageButtonOptions& options);
  // The stand-in for an image button whose default picture cannot be loaded, so that it can still
  // be seen and pressed: a plain rounded box, darker while pressed, of the pressed picture's size
  // and face colour (its centre pixel), or kStandInSize and grey without one.
  static std::shared_ptr<Button> plainBox(const ImageButtonOptions& options);
  static constexpr double kStandInSize = 62;
  static std::shared_ptr<Button> withLabel(const TextButtonOptions& options);

  std::string_view typeName() const override { return "button"; }

  bool pressed() const { return pressed_; }
  // The label of a text button; null for image buttons.
  const std::shared_ptr<Text>& label() const { return label_; }
  // Replaces the event function.
  // A disabled button takes no new touch: the touch goes on to what lies below it. A touch
  // already held on it runs to its end.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  bool takesFocus() const override { return focusable && enabled_; }

 private:
  void installTouch();
  void showPressed(bool pressed);
  // Decodes the pressed picture on first use; false when the button has none.
  bool loadPressedPicture();
  bool over(const TouchEvent& touch) const;
  ScrollView* enclosingScrollView() const;

  ButtonHandler onEvent_;
  std::shared_ptr<Image> default_;
  std::shared_ptr<Image> over_;
  std::string overFile_;  // the pressed picture, until it is loaded
  std::shared_ptr<Rect> box_;
  std::shared_ptr<Text> label_;
  Color fill_;
  Color fillPressed_;
  bool pressed_ = false;
  bool enabled_ = true;
  bool held_ = false;  // a touch that began on the button is in progress
};

}  // namespace platform::widget
