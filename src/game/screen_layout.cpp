/*
 * Wraps the owner's handler in a lifetime check and a protected call before building, so the
 * layout only gets the guarded version.
 */
#include "game/screen_layout.h"

#include <string>
#include <utility>

#include "common/log.h"
#include "common/mgr_tui.h"
#include "common/safe_call.h"

namespace screen_layout {

std::shared_ptr<TuiElement> load(std::string_view owner, std::string_view fileName,
                                 platform::LifetimeToken& life, platform::Group& view,
                                 TuiHandler handler) {
  life = platform::LifetimeToken();
  // The watch is taken after the token is replaced, so it follows the new lifetime; the name is
  // copied because the handler can outlive the string_view.
  auto guarded = [name = std::string(owner) + ".onTUIEvent", watch = life.watch(),
                  handler = std::move(handler)](const TuiEvent& event) {
    if (watch.expired()) return true;
    return sptools::safe_call(name, nullptr, handler, event).value_or(true);
  };
  auto layout = mgr_tui().loadtui(fileName, std::move(guarded));
  if (!layout) {
    LOG_ERROR(std::string(owner) + " cannot build", std::string(fileName));
    return nullptr;
  }
  view.insert(layout);
  return layout;
}

}  // namespace screen_layout
