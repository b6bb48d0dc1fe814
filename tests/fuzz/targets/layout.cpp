// A layout file through the layout loader, the way a screen builds it: the tree is put on the
// stage, described for the state dump and drawn once. Its nodes may name the sample game's
// pictures, fonts, sheets and layouts (includes).
#include "common/mgr_tui.h"
#include "common/mgr_tui_dump.h"
#include "fuzz/fuzz_target.h"
#include "platform/display/group.h"
#include "platform/render/renderer.h"
#include "platform/testing/state_dump.h"

WORDPIC_FUZZ_TARGET(layout) {
  ws.writeRes("fuzz.tui", bytes);
  int events = 0;
  auto tree = mgr_tui().loadtui("fuzz.tui", [&events](const TuiEvent&) {
    ++events;
    return true;
  });
  if (!tree) return;
  platform::stage().insert(tree);
  tui_dump::ensureDescribers();
  (void)platform::stateDump().dump();
  // A quarter-size frame: every object is still laid out, masked and drawn, at a lower cost.
  static const auto renderer = platform::Renderer::offscreen(160, 284);
  if (renderer) {
    renderer->setContentSize({640, 1136});
    renderer->drawFrame(platform::stage());
  }
  platform::stage().removeAll();
}
