// What a phone would draw natively (alerts, the activity indicator, debug overlays) lives in a
// layer of its own, drawn above the stage and hit-tested before it.
#pragma once

#include "platform/display/group.h"

namespace platform {

Group& nativeLayer();

// What a frame shows: the stage, and the native layer above it.
const DisplayObject& frameRoot();

}  // namespace platform
