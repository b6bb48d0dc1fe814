/*
 * Builds display objects from the alert and indicator models and puts them into the native layer.
 * A sync compares the models with the views now standing and builds or removes a view only where
 * they differ. Input flows the other way: a button's touch handler answers the model, and the next
 * sync takes the view down. The loop runs the sync on its frames, and a direct call does the same
 * work at once through the same shared state.
 */
#include "platform/native/native_views.h"

#include <algorithm>
#include <string>

#include "platform/display/font_library.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/display_config.h"
#include "platform/input/touch_event.h"
#include "platform/loop.h"
#include "platform/native/activity_indicator.h"
#include "platform/native/alert.h"
#include "platform/native/native_layer.h"

namespace platform {

namespace {

constexpr double kBoxWidth = 540;
constexpr double kPadding = 32;
constexpr double kTitleSize = 34;
constexpr double kMessageSize = 28;
constexpr double kButtonHeight = 88;
constexpr Color kBoxColor{0.96, 0.96, 0.97, 1};
constexpr Color kTextColor{0.1, 0.1, 0.1, 1};
constexpr Color kButtonText{0.0, 0.45, 0.95, 1};
constexpr Color kDivider{0.78, 0.78, 0.8, 1};
constexpr Color kPressed{0.86, 0.86, 0.88, 1};
constexpr Color kUnpressed{0.96, 0.96, 0.97, 0};     // the box shows through, corners and all
constexpr Color kDefaultFill{0.0, 0.45, 0.95, 0.1};  // what Enter presses shows a tint of its own

// A full-screen layer that swallows every touch and tap below a dialog.
std::shared_ptr<Rect> makeBlocker(double dimAlpha) {
  // The blocker takes the content size at the moment it is built and is placed by its centre. Its
  // handlers return true to claim the touch or tap, so nothing beneath receives it.
  const Size content = displayConfig().content();
  auto blocker = std::make_shared<Rect>(content.width, content.height);
  blocker->x = content.width / 2;
  blocker->y = content.height / 2;
  blocker->fill = {0, 0, 0, 1};
  blocker->alpha = dimAlpha;
  blocker->isHitTestable = true;
  blocker->onTouch = [](const TouchEvent&) { return true; };
  blocker->onTap = [](const TapEvent&) { return true; };
  return blocker;
}

std::shared_ptr<Text> makeText(const std::string& text, std::string_view font, double size,
                               Color color, double width) {
  auto label = Text::centred(text, std::string(font), size, color, width);
  // With the anchor at the top, a label's y is its upper edge, which lets the alert stack texts by
  // adding up heights.
  label->anchorY = 0;
  return label;
}

// One button of the alert: a press area that answers with its 1-based index when a touch that
// began on it ends on it. The default button (what Enter presses) is bold on a tint.
std::shared_ptr<Group> makeButton(const std::string& label, int index, double width,
                                  bool isDefault) {
  auto button = std::make_shared<Group>();
  button->id = "alert_btn" + std::to_string(index);
  button->focusable = true;
  const Color resting = isDefault ? kDefaultFill : kUnpressed;
  auto area = button->add<Rect>(width, kButtonHeight - 4);
  area->fill = resting;
  auto text = button->add<Text>(label, std::string(isDefault ? kSystemFontBold : kSystemFont), 30);
  text->color = kButtonText;
  // The handler holds the area weakly, so it does not keep the rectangle alive once the button's
  // view is gone.
  std::weak_ptr<Rect> weakArea = area;
  button->onTouch = [weakArea, index, resting](const TouchEvent& e) {
    auto pressArea = weakArea.lock();
    if (!pressArea) return true;
    const bool inside = pressArea->contentBounds().contains({e.x, e.y});
    // Sliding off the button restores the resting colour and sliding back on presses it again. The
    // end of the touch also restores it, wherever it happens.
    pressArea->fill = (e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved) && inside
                          ? kPressed
                          : resting;
    // The answer goes to the top alert, which is the one this view was built for. It changes the
    // model alone, so the button being touched is not removed from within its own handler.
    if (e.phase == TouchPhase::Ended && inside) alerts().answer(index);
    return true;
  };
  return button;
}

std::shared_ptr<Group> makeAlertView(const Alert& alert) {
  const Size content = displayConfig().content();
  // Narrow content shrinks the box to leave a margin on both sides: a width of 640 keeps 540,
  // while 320 gives 256 and a text width of 192.
  const double boxWidth = std::min(kBoxWidth, content.width - 2 * kPadding);
  const double textWidth = boxWidth - 2 * kPadding;

  auto view = std::make_shared<Group>();
  view->insert(makeBlocker(0.4));
  auto box = view->add<Group>();
  box->id = "alert";
  // The height of 10 is provisional, since the real one is known only after the texts are
  // measured. The background is added now so that it lies beneath them.
  auto background = box->add<RoundedRect>(boxWidth, 10, 18);
  background->fill = kBoxColor;
  background->anchorY = 0;

  // `y` runs down the box from its top edge. Each text that is not empty moves it on by its
  // measured height plus 16, and an empty title or message takes no room.
  double y = kPadding;
  auto addText = [&](const std::string& text, std::string_view font, double size) {
    if (text.empty()) return;
    auto label = makeText(text, font, size, kTextColor, textWidth);
    label->y = y;
    box->insert(label);
    y += label->contentSize().height + kPadding / 2;
  };
  addText(alert.title, kSystemFontBold, kTitleSize);
  addText(alert.message, kSystemFont, kMessageSize);
  y += kPadding / 2;

  // Two buttons share a row; one or three stand one under the other.
  const int count = static_cast<int>(alert.buttons.size());
  // With two buttons the row stays 0 and the column varies; otherwise the column stays 0 and the
  // row varies.
  const bool sideBySide = count == 2;
  const double buttonWidth = sideBySide ? boxWidth / 2 : boxWidth;
  for (int i = 0; i < count; ++i) {
    const int row = sideBySide ? 0 : i;
    const int column = sideBySide ? i : 0;
    auto divider = box->add<Rect>(boxWidth, 2);
    divider->fill = kDivider;
    divider->y = y + row * kButtonHeight;
    // The model counts buttons from 1, hence i + 1. A lone button gets no default tint, as there
    // is nothing to tell it apart from.
    auto button = makeButton(alert.buttons[static_cast<std::size_t>(i)], i + 1, buttonWidth - 2,
                             i + 1 == alert.defaultButton && count > 1);
    // The box's x origin is its middle. In a box 540 wide, two buttons are centred at -135 and
    // 135, and a full-width one at 0.
    button->x = -boxWidth / 2 + buttonWidth * (column + 0.5);
    // The extra 1 centres the button in what the 2-high divider leaves free: in a row from 0 to 88
    // the divider reaches down to 1 and the 84-high area covers 3 to 87.
    button->y = y + row * kButtonHeight + kButtonHeight / 2 + 1;
    box->insert(button);
  }
  if (sideBySide) {
    auto between = box->add<Rect>(2, kButtonHeight);
    between->fill = kDivider;
    between->y = y + kButtonHeight / 2;
  }
  const int rows = sideBySide ? 1 : count;
  const double height = y + rows * kButtonHeight;
  background->height = height;
  box->x = content.width / 2;
  // The background hangs from the box's top, so this y is the upper edge: a box 300 high in
  // content 960 high starts at 330.
  box->y = (content.height - height) / 2;
  return view;
}

// The spinner: twelve bars around a centre, the brightest one turning a step at a time.
std::shared_ptr<Group> makeSpinner() {
  const Size content = displayConfig().content();
  auto view = std::make_shared<Group>();
  view->insert(makeBlocker(0.2));
  auto panel = view->add<RoundedRect>(150, 150, 20);
  panel->fill = {0, 0, 0, 0.6};
  panel->x = content.width / 2;
  panel->y = content.height / 2;
  auto wheel = view->add<Group>();
  wheel->id = "activity_indicator";
  wheel->x = panel->x;
  wheel->y = panel->y;
  for (int i = 0; i < 12; ++i) {
    auto holder = wheel->add<Group>();
    // Twelve steps of 30 degrees close the circle. The bar sits off the holder's centre, so
    // turning the holder carries it round the wheel.
    holder->rotation = i * 30;
    auto bar = holder->add<RoundedRect>(8, 26, 4);
    bar->y = -34;
    // Opacity climbs from 0.25 for the first bar to 1 for the last, which makes the turning
    // visible.
    bar->alpha = 0.25 + 0.75 * i / 11.0;
  }
  return view;
}

// Remembers what currently stands in the native layer. `shownAlert` is zero exactly when
// `alertView` is empty, and `spinner` is empty while no spinner is shown.
struct NativeViews {
  AlertId shownAlert;
  std::shared_ptr<Group> alertView;
  std::shared_ptr<Group> spinner;

  void sync() {
    syncSpinner();
    syncAlert();
  }

  void syncAlert() {
    const Alert* top = alerts().top();
    const AlertId wanted = top ? top->id : AlertId{};
    // An unchanged id keeps the existing view. Texts, buttons and the default button are read when
    // the view is built, so they belong in the model before the next sync.
    if (wanted == shownAlert && (alertView != nullptr) == static_cast<bool>(wanted)) return;
    if (alertView) alertView->removeSelf();
    alertView.reset();
    shownAlert = wanted;
    if (!top) return;
    alertView = makeAlertView(*top);
    nativeLayer().insert(alertView);  // above the spinner: the alert is answered first
  }

  void syncSpinner() {
    const bool wanted = activityIndicator().shown();
    if (wanted && !spinner) {
      spinner = makeSpinner();
      // Index 0 puts the spinner at the bottom of the layer, so an alert already open stays above
      // it.
      nativeLayer().insert(0, spinner);
    } else if (!wanted && spinner) {
      spinner->removeSelf();
      spinner.reset();
    }
    // The children are the blocker, the panel and the wheel, in the order makeSpinner adds them,
    // so index 2 is the wheel. Changing that order means changing this index.
    if (spinner && spinner->numChildren() > 2) {
      constexpr std::int64_t kStepMs = 80;  // one bar further every 80 ms
      const auto steps = loop().clock().millis() / kStepMs;
      // Whole steps make the wheel jump from bar to bar. At 1040 ms the step is 13, which wraps to
      // 1 and gives 30 degrees; a full turn takes 960 ms.
      spinner->children()[2]->rotation = static_cast<double>(steps % 12) * 30;
    }
  }

  // Forgets the views without detaching them; the native layer's own reset removes its children.
  void reset() {
    shownAlert = {};
    alertView.reset();
    spinner.reset();
  }
};

NativeViews& views() {
  static NativeViews instance;
  return instance;
}

}  // namespace

// The condition also tests the spinner view because after hide() the model already says no while
// the view still needs one more sync to be removed.
void attachNativeViews(Loop& target) {
  views().reset();
  // An alert comes and goes from event-thread code, which a frame always follows; only the
  // spinner turns from frame to frame.
  target.onFrame([](double) { views().sync(); },
                 [] { return activityIndicator().shown() || views().spinner != nullptr; });
}

void syncNativeViews() {
  views().sync();
}

}  // namespace platform
