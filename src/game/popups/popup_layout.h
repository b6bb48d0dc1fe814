// What the popups do to their layouts beyond reaching elements (game/layout_elements.h): grow
// titles in, and keep a popup closable when a layout has lost its continue button.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "common/mgr_popup.h"
#include "common/mgr_tui_element.h"
#include "common/ui_label.h"
#include "game/build_language.h"
#include "platform/tween.h"

namespace popup_layout {

// Makes the object grow from half its size to its size in `timeMs`; an empty id for none.
platform::TweenId growIn(const std::shared_ptr<platform::DisplayObject>& obj, std::int64_t timeMs);

// For a layout without its continue button (or no layout at all): one error line, and a release
// anywhere on the popup runs `close`, so the player is never stuck behind a modal popup.
void closeOnAnyRelease(DlgScene& popup, std::function<void()> close);

}  // namespace popup_layout
