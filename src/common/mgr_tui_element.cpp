/*
 * Keeps layout elements in step with their parents and finds or removes them by subtree. A new
 * layout takes the parent's logical size, resizes groups and included layouts, then sets the
 * anchor point and last the position; tui_updateChildrenLayout repeats this down the tree. The
 * logical size is the shared link, since each element's box is what its children measure against.
 */
#include "common/mgr_tui_element.h"

#include <vector>

#include "platform/display_config.h"
#include "platform/input/touch_event.h"

TuiEvent tuiTouchEvent(const platform::TouchEvent& touch, std::string_view phase,
                       TuiElement* target) {
  return {"touch", std::string(phase), target, touch.x, touch.y, touch.xStart, touch.yStart, 0};
}

platform::Size TuiElement::logicalSize() const {
  // Both sides must be set; if a screen fills in only one, it is ignored and the bounding box is
  // used.
  if (tui_content_width && tui_content_height) {
    return {*tui_content_width, *tui_content_height};
  }
  return contentSize();
}

void TuiElement::setLogicalSize(std::optional<platform::Size> size) {
  if (size) {
    tui_content_width = size->width;
    tui_content_height = size->height;
  } else {
    tui_content_width.reset();
    tui_content_height.reset();
  }
}

platform::Size tui_contentSize(const platform::DisplayObject* element) {
  if (!element) return platform::displayConfig().content();
  if (auto* tuiElement = dynamic_cast<const TuiElement*>(element)) {
    return tuiElement->logicalSize();
  }
  return element->contentSize();
}

std::shared_ptr<platform::DisplayObject> TuiElement::tui_all(std::string_view wanted) {
  if (id == wanted) return shared_from_this();
  return findById(wanted);
}

namespace {

// Objects with an id have their children handled first, the last first; objects without one are
// inner parts and go with the element that holds them.
void removeTree(platform::DisplayObject& object) {
  if (auto* group = dynamic_cast<platform::Group*>(&object)) {
    // This is a copy, because each removal changes the group's own list while the loop is still
    // running.
    const auto children = group->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!(*it)->id.empty()) removeTree(**it);
    }
  }
  object.removeSelf();
}

}  // namespace

void TuiElement::tui_removeSelf() {
  auto keep = shared_from_this();  // the last owner may be the parent we leave
  removeTree(*this);
}

void TuiElement::tui_updateLayout() {
  tui_updateLayout(parent());
}

void TuiElement::tui_updateLayout(const platform::DisplayObject* parentObject) {
  const platform::Size parentSize = tui_contentSize(parentObject);
  if (tui_type == "group" || tui_type == "tui") {
    // An unknown mode gives no size, which clears the logical size, so the element is then
    // measured by its contents.
    setLogicalSize(tui::calcSize(tui_size.value_or(tui::kFullParent), parentSize));
  }
  // This has to follow the resize, as the pivot is a fraction of the logical size.
  tui_updateReference();
  const platform::Point at = tui::calcPosition(tui_pos, parentSize);
  x = at.x;
  y = at.y;
}

void TuiElement::tui_updateReference() {
  pivot = tui::referencePoint(origin, logicalSize(), tui_anchor);
}

// Parents come first because a child's percentages and edge distances are taken from its parent's
// logical size, which must already be the new one.
void TuiElement::tui_updateChildrenLayout() {
  // Pre-order: each element is laid out before the elements inside it.
  forEachDescendant([&](platform::DisplayObject& object) {
    if (auto element = std::dynamic_pointer_cast<TuiElement>(object.shared_from_this())) {
      element->tui_updateLayout();
    }
    return true;
  });
}
