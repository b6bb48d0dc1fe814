/*
 * Draws one frame from two groups in a fixed order, the stage and then the native layer over it.
 * The root calls each group's draw directly, so it applies that group's visibility, transform and
 * alpha itself.
 */
#include "platform/native/native_layer.h"

#include <memory>

namespace platform {

namespace {
class FrameRoot final : public DisplayObject {
 public:
  std::string_view typeName() const override { return "frame"; }
  void draw(Canvas& canvas, const Affine& toContent, double inherited) const override {
    for (const Group* layer : {&stage(), &nativeLayer()}) {
      if (!layer->visible || layer->alpha <= 0) continue;
      layer->draw(canvas, toContent * layer->localTransform(), inherited * layer->alpha);
    }
  }
};
}  // namespace

Group& nativeLayer() {
  static auto root = std::make_shared<Group>();
  return *root;
}

const DisplayObject& frameRoot() {
  static const auto root = std::make_shared<FrameRoot>();
  return *root;
}

}  // namespace platform
