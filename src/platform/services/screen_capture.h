// Saving a picture of the whole current screen to a file. Whatever draws the screen (the window
// or the headless renderer) installs the capture; without one a capture fails.
#pragma once

#include <functional>
#include <string_view>

#include "platform/files.h"

namespace platform {

// Writes the current screen as a picture file (the name's extension picks the format); true when
// the file was written.
using ScreenCapture = std::function<bool(std::string_view name, Folder folder)>;

// Installs the capture (an empty function removes it).
void setScreenCapture(ScreenCapture capture);
// Captures the screen into the file; false without an installed capture or when it fails.
bool captureScreen(std::string_view name, Folder folder);

}  // namespace platform
