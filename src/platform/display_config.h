// The logical content area every screen is laid out in. It is fixed once from the screen's size
// before anything is drawn, and stretched to the window or screen, each axis by its own factor
// (never letter-boxed, never cropped).
#pragma once

#include "platform/display/geometry.h"

namespace platform {

// The content area for a portrait screen of screenWidth x screenHeight device pixels. The aspect
// is clamped to 1.3333 .. 1.775, then the height and the width are brought into 960 .. 1136 and
// 640 .. 768 in that order (the second step may undo the first).
Size contentSizeForScreen(double screenWidth, double screenHeight);

// Maps between window pixels and content units for an output of the given pixel size.
struct ContentMapping {
  Size content;
  Size output;
  double scaleX() const { return content.width > 0 ? output.width / content.width : 1; }
  double scaleY() const { return content.height > 0 ? output.height / content.height : 1; }
  Point toContent(Point pixel) const { return {pixel.x / scaleX(), pixel.y / scaleY()}; }
  Point toPixels(Point contentPoint) const {
    return {contentPoint.x * scaleX(), contentPoint.y * scaleY()};
  }
};

class DisplayConfig {
 public:
  // Fixes the content area for a screen of the given size in device pixels.
  void configureForScreen(double screenWidth, double screenHeight) {
    content_ = contentSizeForScreen(screenWidth, screenHeight);
  }
  Size content() const { return content_; }
  double contentWidth() const { return content_.width; }
  double contentHeight() const { return content_.height; }

 private:
  Size content_{640, 1136};
};

// The process-wide display configuration.
DisplayConfig& displayConfig();

}  // namespace platform
