/*
 * Gives the platform's focus ring and gamepads the game's own rules. setUpFocusRing stores the
 * functions above it as callbacks, so they run when the platform calls them.
 */
#include "game/focus_start.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/build_language.h"
#include "platform/input/focus_ring.h"
#include "platform/input/gamepad.h"

namespace game {

std::optional<std::string> focusStart(const std::vector<platform::FocusTarget>& targets) {
  // Takes the first match in the order of `targets`, so the caller's order decides between several
  // matching ids.
  auto first = [&](auto matches) -> std::optional<std::string> {
    const auto at = std::find_if(targets.begin(), targets.end(),
                                 [&](const platform::FocusTarget& t) { return matches(t.id); });
    if (at == targets.end()) return std::nullopt;
    return at->id;
  };
  constexpr std::array<std::string_view, 2> kNamed{"btn_continue", "btn_start"};
  // Names are tried one after the other over the whole list: btn_continue wins even where
  // btn_start comes earlier in it.
  for (std::string_view id : kNamed) {
    if (auto found = first([id](const std::string& t) { return t == id; })) return found;
  }
  return first([](const std::string& id) { return id.starts_with("btn_key"); });
}

std::vector<std::string> padButtonTargets(platform::PadButton button) {
  switch (button) {
    case platform::PadButton::Start:
      return {"btn_continue", "btn_start"};
    case platform::PadButton::X:
      return {"btn_remove"};
    case platform::PadButton::Y:
      return {"btn_reveal"};
    default:
      return {};
  }
}

void setUpFocusRing() {
  // The direction is worked out once, here; a later change of `lang` needs another call.
  platform::focusRing().rightToLeft = isArabicBuild();
  platform::focusRing().chooseStart = focusStart;
  platform::gamepads().namedButtons = padButtonTargets;
  platform::gamepads().isPadKey = [](const std::string& id) { return id.starts_with("btn_key"); };
}

}  // namespace game
