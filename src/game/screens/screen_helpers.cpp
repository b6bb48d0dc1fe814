/*
 * Passes clicks and scene changes to the shared audio and scene managers, and builds right-aligned
 * text over a label's box; it keeps no state.
 */
#include "game/screens/screen_helpers.h"

#include <memory>

#include "common/mgr_audio.h"
#include "platform/display/text.h"
#include "platform/scene.h"

namespace screen_helpers {

void click() {
  mgr_audio().playSound("click");
}

void goToScene(std::string_view scene) {
  platform::scenes().goTo(scene, {"fade", kFadeMs, nullptr});
}

void drawInLabelBox(platform::Group& into, const LabelElement& label, const char* id,
                    const std::string& text, const BoxTextStyle& style) {
  const platform::Size box = label.logicalSize();
  // Goes through content coordinates because label and group may have different transforms; a 200
  // by 80 box starts from its local point (100, 40).
  const auto centre = into.contentToLocal(label.localToContent({box.width / 2, box.height / 2}));
  if (!centre) return;
  auto drawn = std::make_shared<platform::Text>(text, style.font, style.size);
  drawn->id = id;
  drawn->width = box.width;
  drawn->height = box.height;
  drawn->align = platform::TextAlign::Right;
  drawn->color = style.color;
  // No anchor is set here, so the placement relies on a new Text being positioned by its centre.
  drawn->x = centre->x;
  drawn->y = centre->y;
  into.insert(drawn);
}

}  // namespace screen_helpers
