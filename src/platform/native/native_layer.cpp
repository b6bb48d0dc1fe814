/*
 * Supplies the group for native views and the root object that composes a frame. The root owns no
 * children: on each draw it fetches the stage, the native layer and the focus ring and paints them
 * in that order, so the later ones cover the earlier ones.
 */
#include "platform/native/native_layer.h"

#include <memory>

#include "platform/input/focus_ring.h"
#include "platform/process_state.h"

namespace platform {

namespace {
class FrameRoot final : public DisplayObject {
 public:
  std::string_view typeName() const override { return "frame"; }
  void draw(Canvas& canvas, const Affine& toContent, double inherited) const override {
    for (const Group* layer : {&stage(), &nativeLayer()}) {
      if (!layer->visible || layer->alpha <= 0) continue;
      // The root applies each layer's own transform and alpha here, as the parent of both.
      layer->draw(canvas, toContent * layer->localTransform(), inherited * layer->alpha);
    }
    // The focus ring goes above everything, dialogs included.
    const Group& ring = focusRing().layer();
    if (ring.visible) ring.draw(canvas, toContent * ring.localTransform(), inherited);
  }
};
}  // namespace

namespace {
// The layer keeps its identity across resets: only its children go.
struct LayerGroup {
  std::shared_ptr<Group> group = std::make_shared<Group>();
};
}  // namespace

// The reset empties the group instead of replacing it, so references obtained earlier stay valid.
Group& nativeLayer() {
  static ProcessInstance<LayerGroup> root("nativeLayer", Layer::Platform, StateScope::Run,
                                          [](LayerGroup& r) { r.group->removeAll(); });
  return *(*root).group;
}

const DisplayObject& frameRoot() {
  static const auto root = std::make_shared<FrameRoot>();
  return *root;
}

}  // namespace platform
