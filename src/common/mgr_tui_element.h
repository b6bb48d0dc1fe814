// A layout element: the display object the layout loader builds from one layout node. It is a
// group that keeps its node's layout data (position, anchor, size triple, logical size) so that
// it can be laid out again against its parent, and it holds what the node draws: an image, a
// rectangle, the nine pieces of a nine-slice image, a button or scroll view widget, a label's
// text. Container elements have their local origin at the top-left corner of their box, centred
// ones at its centre; the group's pivot is the anchor point, so x and y place the anchor point and
// scale and rotation turn about it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/mgr_tui_geometry.h"
#include "platform/display/group.h"

class TuiElement;

// What the one handler of a layout receives: touches of touchable elements and buttons (with a
// phase), taps of touchable elements (no phase), and scroll view events.
struct TuiEvent {
  std::string name;              // "touch", "tap" or "scroll"
  std::string phase;             // "began", "moved", "ended", "cancelled"; empty for taps
  TuiElement* target = nullptr;  // the element, valid during the call
  double x = 0;                  // where the finger is, in content coordinates
  double y = 0;
  double xStart = 0;  // where the touch began
  double yStart = 0;
  int numTaps = 0;  // taps only
};
// Gives true when it handled the event, which then goes no further.
using TuiHandler = std::function<bool(const TuiEvent&)>;

namespace platform {
struct TouchEvent;
}
// A touch of an element in the handler's terms; `phase` may differ from the touch's own (a
// button lifted elsewhere reports "cancelled").
TuiEvent tuiTouchEvent(const platform::TouchEvent& touch, std::string_view phase,
                       TuiElement* target);

class TuiElement : public platform::Group {
 public:
  TuiElement(std::string type, tui::OriginKind originKind)
      : tui_type(std::move(type)), origin(originKind) {}

  std::string_view typeName() const override { return tui_type; }

  // "group", "sprite", "spritegroup", "scale9sprite", "rect", "button", "label", "labelbmf",
  // "inputtext", "tui" or "scrollview".
  std::string tui_type;
  tui::OriginKind origin;
  tui::PosTriple tui_pos;
  tui::Anchor tui_anchor;
  std::optional<tui::SizeTriple> tui_size;  // `boxsize`, else `contentsize`, else none
  // The logical size, set for groups, included layouts, sprite groups, labels and scroll views;
  // screens may overwrite it to place their own objects in the box.
  std::optional<double> tui_content_width;
  std::optional<double> tui_content_height;
  // Named inner parts: the nine pieces of a nine-slice image ("obj_tl" ... "obj_br").
  std::map<std::string, std::shared_ptr<platform::DisplayObject>, std::less<>> parts;

  // The logical size when it has one, otherwise the size of its bounding box.
  platform::Size logicalSize() const;
  void setLogicalSize(std::optional<platform::Size> size);

  // The first object in this subtree (itself included, then depth first, children in display
  // order) whose id is `id`; nothing when there is none.
  std::shared_ptr<platform::DisplayObject> tui_all(std::string_view id);
  template <typename T>
  std::shared_ptr<T> tui_all_as(std::string_view wanted) {
    return std::dynamic_pointer_cast<T>(tui_all(wanted));
  }
  // Takes the element and everything under it out of the display tree.
  void tui_removeSelf();
  // Lays the element out again against its current display parent (the content area when it has
  // none), or against the given one: logical size (groups and included layouts), anchor point,
  // position. A null parent means the content area.
  void tui_updateLayout();
  void tui_updateLayout(const platform::DisplayObject* parent);
  // Sets the anchor point from the anchor and the current logical size.
  void tui_updateReference();
  // tui_updateLayout on every element below this one, in pre-order.
  void tui_updateChildrenLayout();
};

// The logical size of an element, or its bounding-box size; the content area for none.
platform::Size tui_contentSize(const platform::DisplayObject* element);
