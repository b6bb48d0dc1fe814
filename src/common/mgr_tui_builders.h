// One builder per layout node type. Each makes its element, sets `tui_type` and calls
// assembletObj; included layouts and scroll views then build their file inside.
#pragma once

#include <memory>
#include <string_view>

#include "common/mgr_tui.h"

using TuiBuilder = std::shared_ptr<TuiElement> (*)(const Json& node,
                                                   const platform::DisplayObject* parent,
                                                   TuiBuild& build);

// The builder of a node type; null for a type that is not in the table.
const TuiBuilder* findTuiBuilder(std::string_view type);
