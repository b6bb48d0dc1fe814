// What a phone would draw natively (alerts, the activity indicator, debug overlays) lives in a
// layer of its own, drawn above the stage and hit-tested before it.
#pragma once

#include "platform/display/group.h"

namespace platform {

Group& nativeLayer();

// What a frame shows: the stage, the native layer above it and the focus ring above both.
const DisplayObject& frameRoot();

}  // namespace platform
