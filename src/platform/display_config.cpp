/*
 * Fits a screen's pixel size into the logical content area: the aspect is clamped first, then a
 * height or width out of range is replaced and the other side derived from that aspect. One
 * process-wide configuration is handed out here too.
 */
#include "platform/display_config.h"

#include <cmath>

#include "platform/process_state.h"

namespace platform {

namespace {
constexpr double kMinAspect = 1.3333;  // the written constant, not 4/3
constexpr double kMaxAspect = 1.775;
constexpr double kMinHeight = 960;
constexpr double kMaxHeight = 1136;
constexpr double kMinWidth = 640;
constexpr double kMaxWidth = 768;

double roundHalfUp(double value) {
  return std::floor(0.5 + value);
}
}  // namespace

Size contentSizeForScreen(double screenWidth, double screenHeight) {
  double width = screenWidth;
  double height = screenHeight;
  double aspect = height / width;

  // Both branches shorten the side that is too long and leave the other as it is.
  if (aspect < kMinAspect) {
    aspect = kMinAspect;
    width = height / aspect;
  } else if (aspect > kMaxAspect) {
    aspect = kMaxAspect;
    height = width * aspect;
  }

  if (height > kMaxHeight) {
    height = kMaxHeight;
    width = roundHalfUp(kMaxHeight / aspect);
  } else if (height < kMinHeight) {
    height = kMinHeight;
    width = roundHalfUp(kMinHeight / aspect);
  }

  // A 1536 x 2048 screen arrives here as 852 x 1136 and leaves as 768 x 1024.
  if (width > kMaxWidth) {
    width = kMaxWidth;
    height = roundHalfUp(kMaxWidth * aspect);
  } else if (width < kMinWidth) {
    width = kMinWidth;
    height = roundHalfUp(kMinWidth * aspect);
  }
  return {width, height};
}

DisplayConfig& displayConfig() {
  static ProcessInstance<DisplayConfig> instance("displayConfig");
  return *instance;
}

}  // namespace platform
