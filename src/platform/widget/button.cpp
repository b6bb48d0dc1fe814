#include "platform/widget/button.h"

#include "platform/widget/scroll_view.h"

namespace platform::widget {

std::shared_ptr<Button> Button::withImages(const ImageButtonOptions& options) {
  auto picture = Image::fromFile(options.defaultFile);
  if (!picture) return nullptr;
  auto button = std::make_shared<Button>();
  button->onEvent_ = options.onEvent;
  picture->anchorX = 0;
  picture->anchorY = 0;
  button->default_ = picture;
  button->insert(picture);
  // The pressed picture is decoded when the button is first pressed: most buttons of a screen
  // are never pressed, and decoding every one made starting slower.
  button->overFile_ = options.overFile;
  button->installTouch();
  return button;
}

namespace {

Color darker(Color color, double by) {
  return {color.r * (1 - by), color.g * (1 - by), color.b * (1 - by), color.a};
}

// The colour of a picture's centre, where a button's face is.
Color faceColour(const Image& picture) {
  const std::uint32_t argb = picture.bitmap()->pixel(static_cast<int>(picture.width / 2),
                                                     static_cast<int>(picture.height / 2));
  auto channel = [argb](int shift) { return ((argb >> shift) & 0xff) / 255.0; };
  return {channel(16), channel(8), channel(0), 1};
}

}  // namespace

std::shared_ptr<Button> Button::plainBox(const ImageButtonOptions& options) {
  TextButtonOptions box;
  box.width = box.height = kStandInSize;
  box.fill = {0.55, 0.55, 0.55, 1};
  if (const auto pressed = options.overFile.empty() ? nullptr : Image::fromFile(options.overFile);
      pressed && pressed->bitmap()) {
    box.width = pressed->width;
    box.height = pressed->height;
    box.fill = faceColour(*pressed);
  }
  box.fillPressed = darker(box.fill, 0.15);
  box.stroke = darker(box.fill, 0.35);
  box.label = "";
  box.onEvent = options.onEvent;
  return withLabel(box);
}

std::shared_ptr<Button> Button::withLabel(const TextButtonOptions& options) {
  auto button = std::make_shared<Button>();
  button->id = options.id;
  button->x = options.left;
  button->y = options.top;
  button->onEvent_ = options.onEvent;
  button->fill_ = options.fill;
  button->fillPressed_ = options.fillPressed;
  auto box = std::make_shared<RoundedRect>(options.width, options.height,
                                           std::min(options.width, options.height) / 5);
  box->anchorX = 0;
  box->anchorY = 0;
  box->fill = options.fill;
  box->strokeColor = options.stroke;
  box->strokeWidth = 2;
  button->box_ = box;
  button->insert(box);
  auto label = std::make_shared<Text>(options.label, options.font, options.fontSize);
  label->color = options.labelColor;
  label->x = options.width / 2;
  label->y = options.height / 2;
  button->label_ = label;
  button->insert(label);
  button->installTouch();
  return button;
}

ScrollView* Button::enclosingScrollView() const {
  for (Group* up = parent(); up; up = up->parent()) {
    if (auto* view = dynamic_cast<ScrollView*>(up)) return view;
  }
  return nullptr;
}

bool Button::over(const TouchEvent& touch) const {
  auto local = contentToLocal({touch.x, touch.y});
  if (!local) return false;
  return localBounds().contains(*local);
}

bool Button::loadPressedPicture() {
  if (over_) return true;
  if (overFile_.empty()) return false;
  auto picture = Image::fromFile(overFile_);
  overFile_.clear();  // one try: a picture that did not load is not decoded on every press
  if (!picture) return false;
  picture->anchorX = 0;
  picture->anchorY = 0;
  // The pressed picture covers the default one's box.
  picture->width = default_->width;
  picture->height = default_->height;
  over_ = picture;
  insert(picture);
  return true;
}

void Button::showPressed(bool pressed) {
  pressed_ = pressed;
  if (pressed) loadPressedPicture();
  if (over_) {
    over_->visible = pressed;
    default_->visible = !pressed;
  }
  if (box_) box_->fill = pressed ? fillPressed_ : fill_;
}

void Button::installTouch() {
  focusable = true;
  std::weak_ptr<DisplayObject> weakSelf = weak();
  onTouch = [weakSelf](const TouchEvent& touch) {
    auto self = std::static_pointer_cast<Button>(weakSelf.lock());
    if (!self) return false;
    // A disabled button lets every touch through but one that began while it was enabled.
    if (!self->enabled_ && !self->held_) return false;
    self->held_ = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
    TouchPhase phase = touch.phase;
    switch (touch.phase) {
      case TouchPhase::Began:
        self->showPressed(true);
        break;
      case TouchPhase::Moved:
        if (auto* scroller = self->enclosingScrollView(); scroller && scroller->wantsDrag(touch)) {
          // A drag that began on a button inside a scroll view scrolls it instead.
          self->showPressed(false);
          if (self->onEvent_) self->onEvent_({TouchPhase::Cancelled, &touch, self.get()});
          scroller->takeTouch(touch);
          return true;
        }
        self->showPressed(self->over(touch));
        break;
      case TouchPhase::Ended:
        // Lifted elsewhere, the press does not count.
        if (!self->over(touch)) phase = TouchPhase::Cancelled;
        self->showPressed(false);
        break;
      case TouchPhase::Cancelled:
        self->showPressed(false);
        break;
    }
    if (!self->onEvent_) return true;
    ButtonEvent event{phase, &touch, self.get()};
    const bool handled = self->onEvent_(event);
    // A touch that began here stays with the button whatever the handler said.
    return handled || touch.phase == TouchPhase::Began;
  };
}

}  // namespace platform::widget
