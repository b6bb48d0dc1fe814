/*
 * Keeps keyboard focus on the buttons that can be tapped now and draws a ring around the focused
 * one. Focus is remembered by id, and targets() collects the buttons anew for each call, so
 * settle() has to match the remembered id against a fresh list before an index is used. Its
 * fallbacks use the box and group stored with that id. Stepping and arrow moves change the id,
 * press() turns it into a touch, and layer() fits the ring to it.
 */
#include "platform/input/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "platform/display/rect.h"
#include "platform/input/input.h"
#include "platform/native/alert.h"
#include "platform/native/native_layer.h"
#include "platform/process_state.h"
#include "platform/scene.h"

namespace platform {

namespace {

// Two outlines, dark around light, so that the ring shows on the sky, the white boxes and the
// dark panels alike.
constexpr Color kOuterRing{0.05, 0.05, 0.2, 0.9};
constexpr Color kInnerRing{1, 0.84, 0.1, 1};
constexpr double kGap = 6;

Point middle(const Bounds& box) {
  return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

// Walks up the parents from `inner`, which counts as within itself.
bool within(const DisplayObject& inner, const DisplayObject& outer) {
  for (const DisplayObject* at = &inner; at; at = at->parent()) {
    if (at == &outer) return true;
  }
  return false;
}

// A tap at the middle of the object would reach it: nothing above it that listens to touches
// (a popup's blocker, a dialog) lies there. What only shows (a key's letter) lets the tap through.
bool reachable(const DisplayObject& obj, const Bounds& box) {
  // The first hit that has a touch handler decides; it may be a child of the object, since its tap
  // still belongs to the button.
  for (const auto& hit : input().hitTest(middle(box))) {
    if (hit->onTouch) return within(*hit, obj);
  }
  return false;
}

// A layout names the element that holds a button, not always the button itself.
const DisplayObject* namedHolder(const DisplayObject& obj) {
  // The object's own id wins over that of a parent; with no id up to the root, collect() drops the
  // button, as focus is kept by id.
  for (const DisplayObject* at = &obj; at; at = at->parent()) {
    if (!at->id.empty()) return at;
  }
  return nullptr;
}

void collect(const Group& root, std::vector<FocusTarget>& out) {
  root.forEachDescendant([&](DisplayObject& obj) {
    if (!obj.takesFocus() || !obj.onTouch || !obj.visibleInTree() || obj.effectiveAlpha() <= 0) {
      return true;
    }
    const DisplayObject* named = namedHolder(obj);
    const Bounds box = obj.contentBounds();
    if (!named || box.width() < 1 || box.height() < 1 || !reachable(obj, box)) return true;
    std::shared_ptr<const DisplayObject> group;
    // The group is the parent of the named element, not of the button inside it, so keys that each
    // sit in a named holder still share one group.
    if (named->parent()) group = named->parent()->shared_from_this();
    out.push_back({named->id, box, std::move(group)});
    return false;
  });
}

std::shared_ptr<RoundedRect> ringPart(Color color, double width) {
  // The size here is only a start; layer() sets the real one.
  auto part = std::make_shared<RoundedRect>(10, 10, 16);
  part->fill = {0, 0, 0, 0};
  part->strokeColor = color;
  part->strokeWidth = width;
  return part;
}

}  // namespace

FocusRing::FocusRing() : layer_(std::make_shared<Group>()) {
  layer_->insert(ringPart(kOuterRing, 9));
  layer_->insert(ringPart(kInnerRing, 4));
  layer_->visible = false;
}

std::vector<FocusTarget> FocusRing::targets() const {
  std::vector<FocusTarget> found;
  // While a scene changes nothing on the stage can be tapped; a dialog still can.
  collect(nativeLayer(), found);
  // One target in the native layer is enough to keep the stage out, so focus can't leave an open
  // dialog for what lies behind it.
  if (found.empty() && !input().stageBlocked() && !scenes().transitioning())
    collect(stage(), found);
  return inReadingOrder(std::move(found), rightToLeft);
}

std::size_t FocusRing::startIndex(const std::vector<FocusTarget>& targets) const {
  std::optional<std::string> wanted;
  if (const Alert* alert = alerts().top()) {
    // A default button of 1 looks for "alert_btn1".
    wanted = "alert_btn" + std::to_string(alert->defaultButton);
  } else if (chooseStart) {
    wanted = chooseStart(targets);
  }
  if (wanted) {
    const auto at = std::find_if(targets.begin(), targets.end(),
                                 [&](const FocusTarget& t) { return t.id == *wanted; });
    if (at != targets.end()) return static_cast<std::size_t>(at - targets.begin());
  }
  // Also reached when the wanted id is not among the targets; settle() has ruled out an empty list
  // by then.
  return 0;
}

// True only when the ring was already shown and its target is still there, so the caller may move
// on and use the index from settle() unchecked. Otherwise the key is spent on showing the focus.
bool FocusRing::landOnStart(const std::vector<FocusTarget>& targets) {
  const bool wasShown = shown_;
  const std::string before = focused_;
  shown_ = true;
  const auto index = settle(targets);
  // The first key shows where focus is; so does the first after what it focused went away.
  return wasShown && index && focused_ == before;
}

std::optional<std::size_t> FocusRing::nearestInGroup(
    const std::vector<FocusTarget>& targets) const {
  const auto group = group_.lock();
  if (!group) return std::nullopt;
  std::optional<std::size_t> best;
  double bestDistance = 0;
  // The focused button is gone, so distance is measured from the box it last had.
  const Point was = middle(focusedBox_);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].group != group) continue;
    const Point at = middle(targets[i].box);
    const double distance = std::hypot(at.x - was.x, at.y - was.y);
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<std::size_t> FocusRing::settle(const std::vector<FocusTarget>& targets) {
  if (targets.empty()) {
    // Box and group are kept, so focus can return to the same group once targets are back.
    focused_.clear();
    return std::nullopt;
  }
  const auto at = std::find_if(targets.begin(), targets.end(),
                               [&](const FocusTarget& t) { return t.id == focused_; });
  std::size_t index = 0;
  if (at != targets.end()) {
    index = static_cast<std::size_t>(at - targets.begin());
  } else if (const auto near = nearestInGroup(targets)) {
    index = *near;
  } else {
    index = startIndex(targets);
  }
  focused_ = targets[index].id;
  // Stored even when the id is unchanged, because the button may have moved.
  focusedBox_ = targets[index].box;
  group_ = targets[index].group;
  return index;
}

void FocusRing::step(bool backwards) {
  const auto found = targets();
  if (!landOnStart(found)) return;
  const auto index = settle(found);
  const std::size_t count = found.size();
  // Adding count first keeps the unsigned index from going below zero: of 5 targets, back from 0
  // gives (0 + 5 - 1) % 5 = 4.
  focused_ = found[backwards ? (*index + count - 1) % count : (*index + 1) % count].id;
}

// Unlike step(), this does not wrap: with nothing in that direction, focus stays.
void FocusRing::move(FocusDirection direction) {
  const auto found = targets();
  if (!landOnStart(found)) return;
  const auto index = settle(found);
  // The visible left and right: a mirrored build reads from the right, but the arrows still
  // point where they point.
  if (const auto next = nearestInDirection(found, *index, direction)) focused_ = found[*next].id;
}

void FocusRing::show() {
  shown_ = true;
  settle(targets());
}

bool FocusRing::pressId(const std::string& id) {
  const auto found = targets();
  const auto at =
      std::find_if(found.begin(), found.end(), [&](const FocusTarget& t) { return t.id == id; });
  // An unknown id leaves focus and ring as they were.
  if (at == found.end()) return false;
  focused_ = id;
  shown_ = true;
  return press();
}

void FocusRing::stepAmong(const std::function<bool(const std::string& id)>& among, bool backwards) {
  std::vector<FocusTarget> picked;
  for (auto& target : targets()) {
    if (among(target.id)) picked.push_back(std::move(target));
  }
  shown_ = true;
  if (picked.empty()) return;
  const auto at = std::find_if(picked.begin(), picked.end(),
                               [&](const FocusTarget& t) { return t.id == focused_; });
  const std::size_t count = picked.size();
  // With focus outside the picked targets, the step lands on the first of them, or on the last
  // when going backwards.
  std::size_t next = backwards ? count - 1 : 0;
  if (at != picked.end()) {
    const auto index = static_cast<std::size_t>(at - picked.begin());
    next = backwards ? (index + count - 1) % count : (index + 1) % count;
  }
  focused_ = picked[next].id;
  focusedBox_ = picked[next].box;
  group_ = picked[next].group;
}

bool FocusRing::press() {
  if (!shown_) return false;
  const auto found = targets();
  const auto index = settle(found);
  if (!index) return false;
  // The point is copied, so both phases land on the same spot whatever the Began handler changes.
  const Point at = middle(found[*index].box);
  input().touch(TouchPhase::Began, at, kTouchId);
  input().touch(TouchPhase::Ended, at, kTouchId);
  return true;
}

std::string FocusRing::focusedId() {
  if (!shown_) return {};
  // Settles first, so that the id of a button that has gone is not returned.
  settle(targets());
  return focused_;
}

const Group& FocusRing::layer() {
  // Hidden first, so that each early return leaves no ring on screen.
  layer_->visible = false;
  if (!shown_) return *layer_;
  const auto found = targets();
  const auto index = settle(found);
  if (!index) return *layer_;
  const Bounds& box = found[*index].box;
  for (const auto& child : layer_->children()) {
    auto* part = dynamic_cast<RoundedRect*>(child.get());
    if (!part) continue;
    part->width = box.width() + 2 * kGap;
    part->height = box.height() + 2 * kGap;
    part->x = (box.xMin + box.xMax) / 2;
    part->y = (box.yMin + box.yMax) / 2;
    // A quarter of the shorter side, at most 24: a 100 by 40 box gives a 112 by 52 ring with
    // corners of 13.
    part->cornerRadius = std::min(24.0, std::min(part->width, part->height) / 4);
  }
  layer_->visible = true;
  return *layer_;
}

FocusRing& focusRing() {
  static ProcessInstance<FocusRing> instance("focusRing", Layer::Platform, StateScope::Run);
  return *instance;
}

}  // namespace platform
