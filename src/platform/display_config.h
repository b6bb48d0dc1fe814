// The logical content area every screen is laid out in. It is fixed once from the screen's size
// before anything is drawn, and stretched to the window or screen, each axis by its own factor
// (never letter-boxed, never cropped).
#pragma once

#include <algorithm>

#include "platform/display/geometry.h"

namespace platform {

// The content area for a portrait screen of screenWidth x screenHeight device pixels. The aspect
// is clamped to 1.3333 .. 1.775, then the height and the width are brought into 960 .. 1136 and
// 640 .. 768 in that order (the second step may undo the first).
Size contentSizeForScreen(double screenWidth, double screenHeight);

// Maps between window pixels and content units for an output of the given pixel size. The
// content is stretched over the whole output, each axis by its own factor, or, keeping its
// aspect, drawn as large as fits and centred (a desktop window or monitor, which is of any
// shape; the bars beside it show the backdrop).
struct ContentMapping {
  Size content;
  Size output;
  bool keepAspect = false;

  double scaleX() const {
    const double stretched = content.width > 0 ? output.width / content.width : 1;
    return keepAspect ? std::min(stretched, stretchedY()) : stretched;
  }
  double scaleY() const { return keepAspect ? scaleX() : stretchedY(); }
  // Where the content's top left corner lands, in pixels.
  Point offset() const {
    return {(output.width - content.width * scaleX()) / 2,
            (output.height - content.height * scaleY()) / 2};
  }
  Point toContent(Point pixel) const {
    const Point at = offset();
    return {(pixel.x - at.x) / scaleX(), (pixel.y - at.y) / scaleY()};
  }
  Point toPixels(Point contentPoint) const {
    const Point at = offset();
    return {at.x + contentPoint.x * scaleX(), at.y + contentPoint.y * scaleY()};
  }

 private:
  double stretchedY() const { return content.height > 0 ? output.height / content.height : 1; }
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
