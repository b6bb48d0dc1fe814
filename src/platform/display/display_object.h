// The base of everything on the stage. Objects are owned by their parent group through
// shared_ptr; timers, tweens and callbacks hold weak_ptrs (weak()) so that touching an object
// after its removal is impossible rather than unlikely.
//
// Coordinates: an object's own content spans [-anchorX*width, (1-anchorX)*width] (and the same
// for y) around its position, so the anchor point sits at (x, y) in the parent. Groups have no
// content of their own: their children are placed around the group's origin.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/geometry.h"

namespace platform {

class Group;
class Canvas;
struct TouchEvent;
struct TapEvent;

// How an object's colours combine with what lies below it.
enum class BlendMode { Normal, Add, Multiply, Screen };
// "normal", "add", "multiply", "screen"; nothing for other names.
std::optional<BlendMode> blendModeFromName(std::string_view name);
std::string_view blendModeName(BlendMode mode);

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject() = default;

  // The kind of object as scripts and dumps name it: "group", "image", "rect", "text", ...
  virtual std::string_view typeName() const = 0;

  // The untransformed size of the object's own content.
  virtual Size contentSize() const { return {}; }

  // Draws the object (and, for groups, its children) with the given map to content coordinates
  // and the opacity inherited from the ancestors. Invisible objects are skipped by the caller.
  virtual void draw(Canvas& canvas, const Affine& toContent, double alpha) const;

  std::string id;  // the element id scripts, dumps and screens find it by; may be empty
  double x = 0;
  double y = 0;
  double xScale = 1;  // negative mirrors
  double yScale = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  double anchorX = 0.5;
  double anchorY = 0.5;
  // The local point that (x, y) places in the parent and that scale and rotation turn about;
  // (0, 0) unless a layout puts a group's origin elsewhere (a box laid out by its corner).
  Point pivot;
  bool visible = true;
  // Invisible objects take touches only when this is set (blockers under popups).
  bool isHitTestable = false;
  BlendMode blendMode = BlendMode::Normal;

  // Input handlers; one that returns true stops the event from reaching objects below.
  std::function<bool(const TouchEvent&)> onTouch;
  std::function<bool(const TapEvent&)> onTap;
  // Something a tap presses (a button): the focus ring visits it.
  bool focusable = false;
  // Whether the focus ring may visit it now (a disabled button may not).
  virtual bool takesFocus() const { return focusable; }

  Group* parent() const { return parent_; }
  // Takes the object out of its parent. False when it had no parent.
  bool removeSelf();
  // True when the object and every ancestor up to a root are visible.
  bool visibleInTree() const;
  // The root this object hangs from (itself when it has no parent).
  const DisplayObject& root() const;

  // The map from the object's local coordinates to its parent's.
  Affine localTransform() const;
  // The map from local coordinates to content coordinates (through every ancestor).
  Affine contentTransform() const;
  Point localToContent(Point p) const { return contentTransform().apply(p); }
  // Nothing when the object is scaled to nothing.
  std::optional<Point> contentToLocal(Point p) const;

  // The box of the object's own content in local coordinates (anchor applied).
  virtual Bounds localBounds() const;
  // The axis-aligned box around the object in content coordinates.
  Bounds contentBounds() const;

  // The opacity after every ancestor's.
  double effectiveAlpha() const;

  std::weak_ptr<DisplayObject> weak() { return weak_from_this(); }

 private:
  friend class Group;
  Group* parent_ = nullptr;
};

}  // namespace platform
