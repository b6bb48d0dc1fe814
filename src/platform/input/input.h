// Touch input: hit testing from the top down, touch focus and tap detection.
//
// A touch that begins on an object whose handler returns true is claimed by that object: its
// moved, ended and cancelled events go to it alone, even when the finger has left it. Touches that
// nobody claimed are hit-tested again at every phase. The native layer (alerts, the activity
// indicator) is tested before the stage, so a dialog there blocks what lies below it.
//
// An object takes hits when it is visible with some opacity, or when isHitTestable is set (for
// invisible blockers); an object that does not take hits hides its children from them too. A
// group is hit where one of its children is, except where its mask hides them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/input/touch_event.h"

namespace platform {

class DisplayObject;
class Group;

class Input {
 public:
  // A touch that moved no further than this from where it began still counts as a tap.
  static constexpr double kTapSlop = 16;
  // A second tap within this time and distance of the first is a double tap.
  static constexpr std::int64_t kDoubleTapMs = 300;

  // Delivers one phase of a touch at a point in content coordinates. Gives the object that handled
  // it (returned true), if any.
  std::shared_ptr<DisplayObject> touch(TouchPhase phase, Point at, int touchId = 0);

  // Makes obj the receiver of every later phase of the touch (a scroll view taking a touch from
  // the button it began on). Null releases the touch.
  void setFocus(int touchId, const std::shared_ptr<DisplayObject>& obj);
  std::shared_ptr<DisplayObject> focus(int touchId) const;
  // True while the touch has begun and not yet ended.
  bool touching(int touchId) const { return touches_.contains(touchId); }
  // Ends every touch in progress with a cancelled phase to its focus (a scene change, a suspend).
  void cancelAll();

  // While blocked (a scene transition), touches skip the stage; the native layer still gets them.
  void blockStage(bool blocked) { stageBlocked_ = blocked; }
  bool stageBlocked() const { return stageBlocked_; }

  // The objects under a point that take hits, top-most first, whatever their handlers.
  std::vector<std::shared_ptr<DisplayObject>> hitTest(Point at) const;

  // Forgets every touch in progress (a fresh run).
  void reset();

 private:
  struct ActiveTouch {
    std::weak_ptr<DisplayObject> focus;
    bool hasFocus = false;
    Point start;
    Point last;
    // What lay under the finger as it came down: only these can be tapped by it.
    std::vector<std::weak_ptr<DisplayObject>> underStart;
  };
  std::vector<Group*> roots() const;
  std::shared_ptr<DisplayObject> deliverTouch(TouchEvent event, Point at);
  void deliverTap(const ActiveTouch& touch, Point at, std::int64_t now);
  void sendCancelled(int touchId, const ActiveTouch& touch, std::int64_t now);

  std::map<int, ActiveTouch> touches_;
  std::int64_t lastTapMs_ = -1'000'000;
  Point lastTap_;
  bool stageBlocked_ = false;
};

// The process-wide input dispatcher.
Input& input();

}  // namespace platform
