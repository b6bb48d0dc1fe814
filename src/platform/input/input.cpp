/*
 * Sends each touch to the objects under it and works out taps. `touch` keeps a record for each
 * finger from its beginning to its end or cancel; a phase goes to the object that claimed the
 * finger, else down the list from `hitTest` until a handler returns true. A touch that ends near
 * its start is then offered as a tap as well. Handlers may change the touches or the display tree
 * while they run, so records are copied or removed before a handler is called and looked up again
 * afterwards.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/display/group.h"
#include "platform/loop.h"
#include "platform/native/native_layer.h"
#include "platform/process_state.h"
#include "platform/render/mask_coverage.h"

namespace platform {

namespace {

bool takesHits(const DisplayObject& obj) {
  return (obj.visible && obj.alpha > 0) || obj.isHitTestable;
}

// True where a group's mask hides its children (they take no hits there either).
bool maskedOut(const Group& group, Point at) {
  if (!group.mask) return false;
  // Read from right to left: the image's middle moves to the origin, then it is scaled, turned and
  // placed at maskX, maskY in the group. For a 200 by 100 mask, image point (100, 50) lands
  // exactly there.
  const Affine imageToContent =
      group.contentTransform() * Affine::translate(group.maskX, group.maskY) *
      Affine::rotate(group.maskRotation) * Affine::scale(group.maskScaleX, group.maskScaleY) *
      Affine::translate(-group.mask->width() / 2.0, -group.mask->height() / 2.0);
  const auto toMask = imageToContent.inverse();
  // A mask without an inverse, such as one scaled to zero, has no area, so it hides everything.
  if (!toMask) return true;
  const Point p = toMask->apply(at);
  return maskCoverage(*group.mask).at(p.x, p.y) < 0.5;
}

bool insideOwnContent(const DisplayObject& obj, Point at) {
  const auto local = obj.contentToLocal(at);
  return local && obj.localBounds().contains(*local);
}

// Appends the objects under `at` in obj's subtree, top-most first; true when obj itself is hit.
bool collectHits(const std::shared_ptr<DisplayObject>& obj, Point at,
                 std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (!takesHits(*obj)) return false;
  if (const auto* group = dynamic_cast<const Group*>(obj.get())) {
    if (maskedOut(*group, at)) return false;
    bool hit = false;
    const auto& children = group->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      // The call stands before the `||` on purpose: the other way round, the first hit would skip
      // every sibling below it.
      hit = collectHits(*it, at, out) || hit;
    }
    // Added after its children, so a group's handler hears a touch only when theirs have let it
    // pass.
    if (hit) out.push_back(obj);
    return hit;
  }
  if (!insideOwnContent(*obj, at)) return false;
  out.push_back(obj);
  return true;
}

double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::vector<Group*> Input::roots() const {
  std::vector<Group*> result{&nativeLayer()};
  if (!stageBlocked_) result.push_back(&stage());
  return result;
}

std::vector<std::shared_ptr<DisplayObject>> Input::hitTest(Point at) const {
  std::vector<std::shared_ptr<DisplayObject>> hits;
  for (Group* root : roots()) {
    const auto& children = root->children();
    // The search starts at the root's children, so a root is never itself a hit and its own
    // visibility and mask are not looked at.
    for (auto it = children.rbegin(); it != children.rend(); ++it) collectHits(*it, at, hits);
  }
  return hits;
}

std::shared_ptr<DisplayObject> Input::deliverTouch(TouchEvent event, Point at) {
  // The list holds shared pointers, so an object that a handler removes from the tree lives until
  // the loop is done.
  for (const auto& obj : hitTest(at)) {
    if (!obj->onTouch) continue;
    event.target = obj.get();
    auto handler = obj->onTouch;  // the handler may replace itself
    if (handler(event)) return obj;
  }
  return nullptr;
}

std::shared_ptr<DisplayObject> Input::touch(TouchPhase phase, Point at, int touchId) {
  const std::int64_t now = loop().clock().millis();
  if (phase == TouchPhase::Began) {
    // A finger that begins again without having ended (a lost release) ends the old touch first.
    if (auto old = touches_.find(touchId); old != touches_.end()) {
      const ActiveTouch stale = old->second;
      // Removed before the handler runs, so `touching` is already false when the cancel arrives.
      touches_.erase(old);
      sendCancelled(touchId, stale, now);
    }
    ActiveTouch fresh{{}, false, at, at, {}};
    for (const auto& hit : hitTest(at)) fresh.underStart.push_back(hit);
    touches_[touchId] = std::move(fresh);
  }
  auto found = touches_.find(touchId);
  if (found == touches_.end()) return nullptr;  // a touch that never began
  found->second.last = at;
  // A copy, because a handler may call `setFocus`, `cancelAll` or `reset` and so change or remove
  // the record.
  const ActiveTouch active = found->second;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(found);

  TouchEvent event{phase, at.x, at.y, active.start.x, active.start.y, touchId, now};
  std::shared_ptr<DisplayObject> handledBy;
  if (active.hasFocus) {
    // The claimed touch goes to its object alone; a destroyed object simply gets nothing.
    if (auto obj = active.focus.lock(); obj && obj->onTouch) {
      event.target = obj.get();
      event.focused = true;
      auto handler = obj->onTouch;
      if (handler(event)) handledBy = obj;
    }
  } else {
    handledBy = deliverTouch(event, at);
    // Claimed unless the handler already ended it (a press that changed the screen).
    auto claimed = touches_.find(touchId);
    // Only the first phase claims: returning true for a later one handles that event alone. A
    // focus the handler set itself through `setFocus` is kept.
    if (phase == TouchPhase::Began && handledBy && claimed != touches_.end() &&
        !claimed->second.hasFocus) {
      claimed->second.focus = handledBy;
      claimed->second.hasFocus = true;
    }
  }
  // Independent of whether a touch handler took the event. Only start and end count: from (100,
  // 100) to (110, 112) is about 15.6 and a tap, to (112, 112) about 17 and none.
  if (phase == TouchPhase::Ended && distance(active.start, at) <= kTapSlop) {
    deliverTap(active, at, now);
  }
  return handledBy;
}

void Input::deliverTap(const ActiveTouch& touch, Point at, std::int64_t now) {
  const bool second = now - lastTapMs_ <= kDoubleTapMs && distance(lastTap_, at) <= kTapSlop;
  TapEvent event{at.x, at.y, second ? 2 : 1, now};
  // A double tap puts the time far back, so a third tap starts afresh: taps at 1000, 1200 and 1350
  // ms in one place count 1, 2 and 1.
  lastTapMs_ = second ? -1'000'000 : now;
  lastTap_ = at;
  // Not what the press itself brought there (a screen its release opened at the same place).
  auto wasUnderStart = [&](const std::shared_ptr<DisplayObject>& obj) {
    // Objects destroyed since the start lock to null, which matches no hit.
    return std::any_of(touch.underStart.begin(), touch.underStart.end(),
                       [&](const auto& seen) { return seen.lock() == obj; });
  };
  // Tested again after the touch handlers have run, so a tap needs an object that was there at the
  // start and still is.
  for (const auto& obj : hitTest(at)) {
    if (!obj->onTap || !wasUnderStart(obj)) continue;
    event.target = obj.get();
    auto handler = obj->onTap;
    if (handler(event)) return;
  }
}

void Input::setFocus(int touchId, const std::shared_ptr<DisplayObject>& obj) {
  auto found = touches_.find(touchId);
  if (found == touches_.end()) return;
  found->second.focus = obj;
  // Kept apart from the weak pointer: when the object is destroyed the touch stays claimed, and
  // does not fall to what lies below. The previous holder is sent no cancelled phase from here.
  found->second.hasFocus = obj != nullptr;
}

std::shared_ptr<DisplayObject> Input::focus(int touchId) const {
  auto found = touches_.find(touchId);
  return found == touches_.end() ? nullptr : found->second.focus.lock();
}

void Input::sendCancelled(int touchId, const ActiveTouch& touch, std::int64_t now) {
  auto obj = touch.focus.lock();
  // A touch nobody claimed ends silently, as no single object was following it.
  if (!obj || !obj->onTouch) return;
  TouchEvent event;
  event.phase = TouchPhase::Cancelled;
  event.x = touch.last.x;
  event.y = touch.last.y;
  event.xStart = touch.start.x;
  event.yStart = touch.start.y;
  event.touchId = touchId;
  event.timeMs = now;
  event.target = obj.get();
  event.focused = true;
  auto handler = obj->onTouch;
  handler(event);
}

void Input::cancelAll() {
  // Moved out first, so handlers that begin or refocus touches cannot disturb the loop.
  auto active = std::move(touches_);
  touches_.clear();
  const std::int64_t now = loop().clock().millis();
  for (const auto& [id, touch] : active) sendCancelled(id, touch, now);
}

// Unlike `cancelAll`, this tells no object that its touch is over.
void Input::reset() {
  touches_.clear();
  lastTapMs_ = -1'000'000;
  stageBlocked_ = false;
}

Input& input() {
  static ProcessInstance<Input> instance("input", Layer::Platform, StateScope::Run,
                                         [](Input& i) { i.reset(); });
  return *instance;
}

}  // namespace platform
