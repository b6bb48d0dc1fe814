/*
 * Keeps an ordered list of children, each with a raw pointer back to its group, and measures,
 * draws and searches the tree below it. The insert and remove methods change the list and parent_
 * together, and the rest relies on the two agreeing. Measuring and drawing both go through
 * childrenTransform(), so the reported bounds match where the children appear. Drawing passes down
 * a map and an opacity that each level multiplies by its children's own.
 */
#include "platform/display/group.h"

#include <algorithm>

#include "platform/display/canvas.h"
#include "platform/process_state.h"

namespace platform {

// Children can outlive the group when others share them, so their back pointers must not be left
// dangling.
Group::~Group() {
  for (auto& child : children_) child->parent_ = nullptr;
}

// All four corners are mapped because rotation can make any of them the extreme: a centred 100 by
// 20 child turned 90 degrees takes up 20 by 100. Invisible children count too, but empty ones are
// skipped so that their position does not stretch the box.
Bounds Group::childrenBox() const {
  Bounds box;
  for (const auto& child : children_) {
    const Bounds b = child->localBounds();
    if (b.empty()) continue;
    const Affine map = child->localTransform();
    box.add(map.apply({b.xMin, b.yMin}));
    box.add(map.apply({b.xMax, b.yMin}));
    box.add(map.apply({b.xMin, b.yMax}));
    box.add(map.apply({b.xMax, b.yMax}));
  }
  return box;
}

// Measures childrenBox() and not localBounds(), which calls back here and would recurse forever.
// With children spanning x 10 to 110 and anchorX 0.5 the shift is -50 - 10 = -60, which puts them
// at -50 to 50.
Affine Group::childrenTransform() const {
  if (!anchorChildren) return {};
  const Bounds box = childrenBox();
  if (!box.valid) return {};
  // The anchor then places the children's box like any other content.
  return Affine::translate(-anchorX * box.width() - box.xMin, -anchorY * box.height() - box.yMin);
}

Bounds Group::localBounds() const {
  Bounds box = childrenBox();
  if (!box.valid) return box;
  const Affine shift = childrenTransform();
  box.xMin += shift.tx;
  box.xMax += shift.tx;
  box.yMin += shift.ty;
  box.yMax += shift.ty;
  return box;
}

Size Group::contentSize() const {
  const Bounds box = localBounds();
  return {box.width(), box.height()};
}

void Group::draw(Canvas& canvas, const Affine& toContent, double inherited) const {
  if (!mask) {
    drawChildren(canvas, toContent, inherited);
    return;
  }
  // A mask over nothing shows nothing (an empty bar waiting for its items): not worth a layer.
  if (std::none_of(children_.begin(), children_.end(),
                   [](const auto& child) { return child->visible && child->alpha > 0; })) {
    return;
  }
  // Read from right to left: centre the picture on the origin, scale, turn, then place it. For a
  // 200 pixel wide mask at maskX 30 with scale 2 and no turn, pixel x 100 lands on 30 and pixel x
  // 200 on 230. The anchor shift is not included, so anchorChildren moves the children but not the
  // mask.
  const Affine imageToContent = toContent * Affine::translate(maskX, maskY) *
                                Affine::rotate(maskRotation) *
                                Affine::scale(maskScaleX, maskScaleY) *
                                Affine::translate(-mask->width() / 2.0, -mask->height() / 2.0);
  // The lambda captures by reference, so the canvas must not keep it after drawMasked() returns.
  canvas.drawMasked({mask, imageToContent},
                    [&](Canvas& target) { drawChildren(target, toContent, inherited); });
}

bool Group::setMask(std::string_view pictureName) {
  mask = bitmaps().get(pictureName);
  return mask != nullptr;
}

void Group::drawChildren(Canvas& canvas, const Affine& toContent, double inherited) const {
  const Affine base = toContent * childrenTransform();
  for (const auto& child : children_) {
    if (!child->visible || child->alpha <= 0) continue;
    // The child's alpha is applied here, so the opacity a group's draw() receives from this call
    // already includes its own. Values above 1 count as 1 and cannot brighten a faded parent.
    child->draw(canvas, base * child->localTransform(), inherited * std::min(child->alpha, 1.0));
  }
}

void Group::insert(std::shared_ptr<DisplayObject> child) {
  insert(children_.size(), std::move(child));
}

void Group::insert(std::size_t index, std::shared_ptr<DisplayObject> child) {
  if (!child || child.get() == this) return;
  // Ownership runs through shared_ptr, so a cycle would never be freed and walks over the tree
  // would not end.
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (o == child.get()) return;  // a group cannot hold its own ancestor
  }
  // Removal comes first because remove() clears parent_. When the child is already in this group,
  // the index refers to the list without it: moving A to 1 in A, B, C gives B, A, C. The clamp
  // therefore has to follow the removal.
  if (child->parent_) child->parent_->remove(*child);
  child->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

bool Group::remove(const DisplayObject& child) {
  const std::size_t i = indexOf(child);
  if (i == children_.size()) return false;
  auto keep = children_[i];  // outlives the erase so the object is not destroyed mid-call
  keep->parent_ = nullptr;
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

void Group::removeAll() {
  // The list is emptied before any child can be destroyed, so code run by a child's destructor
  // finds the group already empty.
  auto old = std::move(children_);
  children_.clear();
  for (auto& child : old) child->parent_ = nullptr;
}

std::size_t Group::indexOf(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return i;
  }
  return children_.size();
}

// The others keep their order (A, B, C becomes B, C, A), and parent_ stays as it is because the
// object never leaves the group.
void Group::toFront(const DisplayObject& child) {
  const std::size_t i = indexOf(child);
  if (i == children_.size()) return;
  auto keep = children_[i];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  children_.push_back(std::move(keep));
}

void Group::toBack(const DisplayObject& child) {
  const std::size_t i = indexOf(child);
  if (i == children_.size()) return;
  auto keep = children_[i];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  children_.insert(children_.begin(), std::move(keep));
}

// fn must not add or remove children in a group being walked, since that invalidates the loop's
// iterators.
void Group::forEachDescendant(const std::function<bool(DisplayObject&)>& fn) const {
  for (const auto& child : children_) {
    auto keep = child;
    if (!fn(*keep)) continue;
    if (auto* group = dynamic_cast<Group*>(keep.get())) group->forEachDescendant(fn);
  }
}

std::shared_ptr<DisplayObject> Group::findById(std::string_view wanted) const {
  std::shared_ptr<DisplayObject> found;
  forEachDescendant([&](DisplayObject& o) {
    // Returning false only skips an object's children, so its siblings are still visited after a
    // match; testing `found` first keeps the earliest one.
    if (!found && o.id == wanted) found = o.shared_from_this();
    return !found;
  });
  return found;
}

namespace {
// A root group keeps its identity across resets (renderers and tests hold it): only its children
// go.
struct RootGroup {
  std::shared_ptr<Group> group = std::make_shared<Group>();
};
}  // namespace

// The reset handler calls only removeAll(), so the root's own fields, such as its position and
// mask, keep their values.
Group& stage() {
  static ProcessInstance<RootGroup> root("stage", Layer::Platform, StateScope::Run,
                                         [](RootGroup& r) { r.group->removeAll(); });
  return *(*root).group;
}

}  // namespace platform
