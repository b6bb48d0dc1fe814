// A layout file through the layout loader, the way a screen builds it: the tree is put on the
// stage, described for the state dump and drawn once. Its nodes may name the sample game's
// pictures, fonts, sheets and layouts (includes). An input may hold up to eight layout files,
// each after a line "%%": fuzz.tui, then fuzz1.tui to fuzz7.tui, which the first may include (and
// they each other), so include chains, loops and fans are within reach.
#include "common/mgr_tui.h"
#include "common/mgr_tui_dump.h"
#include "fuzz/fuzz_target.h"
#include "platform/display/group.h"
#include "platform/render/renderer.h"
#include "platform/testing/state_dump.h"

namespace {

void writeLayoutFiles(const fuzz::Workspace& ws, std::string_view bytes) {
  constexpr std::string_view kSeparator = "\n%%\n";
  for (int file = 0; file < 8; ++file) {
    const auto end = file < 7 ? bytes.find(kSeparator) : std::string_view::npos;
    const std::string name = file == 0 ? "fuzz.tui" : "fuzz" + std::to_string(file) + ".tui";
    ws.writeRes(name, bytes.substr(0, end));
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + kSeparator.size());
  }
}

}  // namespace

WORDPIC_FUZZ_TARGET(layout) {
  writeLayoutFiles(ws, bytes);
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
