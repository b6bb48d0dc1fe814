// Loading the layout of a screen or a popup, the one way all of them do it: the layout file is
// built with the owner's handler, the handler runs inside a protected call named after the owner
// and only while the owner's lifetime lasts (a touch that arrives after the owner's destroy step
// finds nothing to touch), a layout that cannot be built is logged, and one that can is inserted
// into the owner's view.
//
//   layout_ = screen_layout::load("scn_info", kLayout, life_, *view(),
//                                 [this](const TuiEvent& event) { return onTUIEvent(event); });
//   if (!layout_) return;  // the error has been logged
#pragma once

#include <memory>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "platform/display/group.h"
#include "platform/lifetime.h"

namespace screen_layout {

// Starts a new lifetime in `life` (the callbacks of an earlier visit stay dead), builds the
// layout file with `handler` guarded by it and inserts the layout into `view`. Null, with one
// error line naming the owner and the file, when the layout cannot be built. The owner expires
// `life` in its destroy step.
std::shared_ptr<TuiElement> load(std::string_view owner, std::string_view fileName,
                                 platform::LifetimeToken& life, platform::Group& view,
                                 TuiHandler handler);

}  // namespace screen_layout
