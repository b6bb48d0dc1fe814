/*
 * Places objects of the display tree and answers questions about them by walking the parent links.
 * Local transforms are composed through the ancestors into a map to content coordinates, on which
 * the inverse and the content box are built. These results are computed anew on each call, so a
 * changed field counts at once.
 */
#include "platform/display/display_object.h"

#include <algorithm>

#include <utility>

#include "platform/display/group.h"

namespace platform {

namespace {
constexpr std::pair<std::string_view, BlendMode> kBlendModes[] = {
    {"normal", BlendMode::Normal},
    {"add", BlendMode::Add},
    {"multiply", BlendMode::Multiply},
    {"screen", BlendMode::Screen},
};
}  // namespace

std::optional<BlendMode> blendModeFromName(std::string_view name) {
  for (const auto& [n, mode] : kBlendModes) {
    if (n == name) return mode;
  }
  return std::nullopt;
}

std::string_view blendModeName(BlendMode mode) {
  for (const auto& [n, m] : kBlendModes) {
    if (m == mode) return n;
  }
  return "normal";
}

void DisplayObject::draw(Canvas&, const Affine&, double) const {}

bool DisplayObject::removeSelf() {
  return parent_ && parent_->remove(*this);
}

bool DisplayObject::visibleInTree() const {
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->visible) return false;
  }
  return true;
}

const DisplayObject& DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

// Applied from right to left: with pivot (10, 0), scale 2, no rotation and position (100, 0), the
// local point (15, 0) becomes 5, then 10, then 110.
Affine DisplayObject::localTransform() const {
  return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale) *
         Affine::translate(-pivot.x, -pivot.y);
}

Affine DisplayObject::contentTransform() const {
  Affine map = localTransform();
  for (const Group* g = parent_; g; g = g->parent_) {
    // Each ancestor is multiplied on the left, so it acts after everything nearer the object.
    map = g->localTransform() * g->childrenTransform() * map;
  }
  return map;
}

std::optional<Point> DisplayObject::contentToLocal(Point p) const {
  auto inverse = contentTransform().inverse();
  if (!inverse) return std::nullopt;
  return inverse->apply(p);
}

Bounds DisplayObject::localBounds() const {
  const Size size = contentSize();
  Bounds box;
  // Anchor 0.5 and width 40 span -20 to 20; anchor 0 spans 0 to 40.
  box.add(Point{-anchorX * size.width, -anchorY * size.height});
  box.add(Point{(1 - anchorX) * size.width, (1 - anchorY) * size.height});
  return box;
}

Bounds DisplayObject::contentBounds() const {
  const Bounds local = localBounds();
  Bounds box;
  if (local.empty()) return box;
  const Affine map = contentTransform();
  // Rotation can make any corner the outermost one, so all four are mapped.
  box.add(map.apply({local.xMin, local.yMin}));
  box.add(map.apply({local.xMax, local.yMin}));
  box.add(map.apply({local.xMin, local.yMax}));
  box.add(map.apply({local.xMax, local.yMax}));
  return box;
}

double DisplayObject::effectiveAlpha() const {
  double a = 1;
  // Clamped per object: an alpha of 3 under a parent of 0.5 gives 0.5, not 1.5.
  for (const DisplayObject* o = this; o; o = o->parent_) a *= std::clamp(o->alpha, 0.0, 1.0);
  return a;
}

}  // namespace platform
