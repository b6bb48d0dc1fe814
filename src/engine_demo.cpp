/*
 * Builds a scene of shapes, texts and touch handlers, and answers its three buttons with a
 * counter, an alert and a timed activity indicator. create() adds the background before the title,
 * tiles and buttons. addButtons() also fills the two labels that the press handlers write to, so
 * it has to run before a press can arrive. Button presses go through the scene itself, while the
 * alert's answer reaches its label through a weak reference. destroy() ends the pending timer and
 * releases both labels.
 */
#include "engine_demo.h"

#include <array>
#include <functional>
#include <string>

#include "platform/display/font_library.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/display_config.h"
#include "platform/input/touch_event.h"
#include "platform/loop.h"
#include "platform/native/activity_indicator.h"
#include "platform/native/alert.h"
#include "platform/native/vibration.h"
#include "platform/tween.h"

using namespace platform;

namespace {

constexpr Color kBackground{0.11, 0.13, 0.21, 1};
constexpr Color kTile{0.98, 0.8, 0.25, 1};
constexpr Color kInk{0.12, 0.12, 0.16, 1};

std::shared_ptr<Text> label(Group& parent, const std::string& text, double size, bool bold) {
  auto t = parent.add<Text>(text, std::string(bold ? kSystemFontBold : kSystemFont), size);
  t->color = {1, 1, 1, 1};
  return t;
}

// A rounded button that dims while pressed and calls onPress when a touch that began on it ends
// on it.
std::shared_ptr<Group> button(Group& parent, std::string id, const std::string& text, Color color,
                              std::function<void()> onPress) {
  auto group = parent.add<Group>();
  group->id = std::move(id);
  auto face = group->add<RoundedRect>(320, 88, 20);
  face->fill = color;
  auto caption = group->add<Text>(text, std::string(kSystemFontBold), 32);
  caption->color = {1, 1, 1, 1};
  // The group is captured as a raw pointer because it owns this handler; a shared pointer here
  // would make the group keep itself alive.
  group->onTouch = [g = group.get(), onPress = std::move(onPress)](const TouchEvent& e) {
    const bool inside = g->contentBounds().contains({e.x, e.y});
    // Evaluated on each event, so sliding off the button restores full alpha and sliding back dims
    // it again; any phase other than Began or Moved restores it too.
    g->alpha = (e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved) && inside ? 0.7 : 1;
    if (e.phase == TouchPhase::Ended && inside) onPress();
    return true;
  };
  return group;
}

}  // namespace

void EngineDemo::create(const Json&) {
  const Size content = displayConfig().content();
  auto background = view()->add<Rect>(content.width, content.height);
  background->id = "bg_demo";
  background->fill = kBackground;
  // The position is the rectangle's centre, so half the content size on each axis makes it cover
  // the whole content area.
  background->x = content.width / 2;
  background->y = content.height / 2;
  addTitle();
  addTiles();
  addButtons();
}

void EngineDemo::addTitle() {
  const double middle = displayConfig().contentWidth() / 2;
  auto title = label(*view(), "wordpic", 64, true);
  title->id = "lbl_title";
  title->x = middle;
  title->y = 120;
  // The title's final place is set before this call, because from() takes the given values as the
  // start and ends at the ones the title holds now.
  tweens().from(title, {.y = -60, .alpha = 0}, {.timeMs = 600, .easing = easing::outBack});
  auto rule = view()->add<Line>(Point{0, 0}, Point{360, 0});
  // The points run from 0 to 360, so x is the left end and has to stand half the length, 180, left
  // of the middle.
  rule->x = middle - 180;
  rule->y = 175;
  rule->strokeWidth = 3;
  rule->color = kTile;
  auto hint = label(*view(), "Drag the tiles, tap the buttons.", 28, false);
  hint->id = "lbl_hint";
  hint->width = 520;
  hint->align = TextAlign::Center;
  hint->x = middle;
  hint->y = 225;
}

void EngineDemo::addTiles() {
  const std::array<const char*, 5> letters{"W", "O", "R", "D", "S"};
  const double middle = displayConfig().contentWidth() / 2;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    auto tile = view()->add<Group>();
    tile->id = "tile" + std::to_string(i + 1);
    // Subtracting 2, the index of the third of five tiles, spreads them evenly about the middle:
    // offsets run from -220 to 220 and rotations from -12 to 12.
    tile->x = middle + (static_cast<double>(i) - 2) * 110;
    tile->y = 380;
    tile->rotation = (static_cast<double>(i) - 2) * 6;
    auto face = tile->add<RoundedRect>(96, 96, 14);
    face->fill = kTile;
    face->strokeColor = {1, 1, 1, 1};
    face->strokeWidth = 3;
    auto letter = tile->add<Text>(letters[i], std::string(kSystemFontBold), 56);
    letter->color = kInk;
    // Pops in one after another.
    tweens().from(
        tile, {.xScale = 0.01, .yScale = 0.01},
        {.timeMs = 300, .delayMs = 150 * static_cast<std::int64_t>(i), .easing = easing::outBack});
    // Dragging: the tile follows the finger and springs back to its place when let go.
    const Point home{tile->x, tile->y};
    // The lambda is mutable because grab has to last from the first touch to the moves that
    // follow, separately for each tile. home is copied before any drag, so repeated drags cannot
    // shift the resting place.
    tile->onTouch = [t = tile.get(), home, grab = Point{}](const TouchEvent& e) mutable {
      if (e.phase == TouchPhase::Began) {
        // A pop-in or spring-back still running would go on changing the tile while the finger
        // holds it.
        tweens().cancelAll(*t);
        // Keeps the point under the finger fixed: a tile at x 320 touched at 340 gets a grab of
        // 20, and a move to 400 puts it at 380 instead of jumping to the finger.
        grab = {e.x - t->x, e.y - t->y};
        t->parent()->toFront(*t);
        t->xScale = t->yScale = 1.15;
      } else if (e.phase == TouchPhase::Moved) {
        t->x = e.x - grab.x;
        t->y = e.y - grab.y;
      } else {
        // Phases other than Began and Moved all end here, so an interrupted drag also goes home.
        // The scale target is a plain 1 because a cancelled pop-in may have left the tile at any
        // size.
        tweens().to(t->weak().lock(), {.x = home.x, .y = home.y, .xScale = 1, .yScale = 1},
                    {.timeMs = 350, .easing = easing::outBack});
      }
      return true;
    };
  }
}

void EngineDemo::addButtons() {
  const Size content = displayConfig().content();
  const double middle = content.width / 2;
  auto tap = button(*view(), "btn_tap", "Tap me", {0.2, 0.65, 0.35, 1}, [this] { pressedTap(); });
  tap->x = middle;
  tap->y = content.height * 0.52;
  count_ = label(*view(), "Taps: 0", 34, false);
  count_->id = "lbl_count";
  count_->x = middle;
  count_->y = tap->y + 80;

  auto alert =
      button(*view(), "btn_alert", "Alert", {0.2, 0.45, 0.85, 1}, [this] { pressedAlert(); });
  alert->x = middle;
  alert->y = content.height * 0.70;
  answer_ = label(*view(), "", 28, false);
  answer_->id = "lbl_answer";
  answer_->x = middle;
  answer_->y = alert->y + 76;

  auto busy = button(*view(), "btn_busy", "Busy", {0.55, 0.3, 0.7, 1}, [this] { pressedBusy(); });
  busy->x = middle;
  busy->y = content.height * 0.86;
}

void EngineDemo::pressedTap() {
  ++taps_;
  count_->text = "Taps: " + std::to_string(taps_);
  // The old tween is stopped and the scale put back to 1 before the new one starts. Otherwise a
  // quick second tap could take a half-shrunk scale such as 1.3 as its end value and leave the
  // label enlarged.
  tweens().cancelAll(*count_);
  count_->xScale = count_->yScale = 1;
  tweens().from(count_, {.xScale = 1.5, .yScale = 1.5}, {.timeMs = 250, .easing = easing::outQuad});
}

void EngineDemo::pressedAlert() {
  // The callback holds neither the scene nor the label, so an answer that comes after the label is
  // gone skips the text update.
  std::weak_ptr<Text> answer = answer_;
  alerts().show("Hello", "This alert is drawn by the engine. Which button?", {"Cancel", "OK"},
                [answer](int index) {
                  if (auto text = answer.lock()) {
                    text->text = "Alert answered: " + std::to_string(index);
                  }
                  if (index == 2) vibrate();
                });
}

void EngineDemo::pressedBusy() {
  activityIndicator().show();
  // Each press restarts the full wait: presses at 0 and 1000 ms hide the indicator at 2500 ms,
  // where the first timer would have hidden it at 1500.
  loop().timers().cancel(busyTimer_);
  busyTimer_ = loop().timers().after(1500, [] { activityIndicator().hide(); });
}

void EngineDemo::destroy() {
  // Left running, the timer could later hide an indicator that something else has shown by then.
  loop().timers().cancel(busyTimer_);
  activityIndicator().hide();
  count_.reset();
  answer_.reset();
}

void defineEngineDemo() {
  // Registers a factory, not an instance, so every scene it makes starts with its count at 0.
  scenes().define(std::string(kDemoScene), [] { return std::make_unique<EngineDemo>(); });
}
