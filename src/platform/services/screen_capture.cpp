/*
 * Keeps one replaceable capture function and runs it on request, logging the result.
 */
#include "platform/services/screen_capture.h"

#include "platform/services/service_log.h"

namespace platform {

namespace {
ScreenCapture& installed() {
  static ScreenCapture capture;
  return capture;
}
}  // namespace

void setScreenCapture(ScreenCapture capture) {
  installed() = std::move(capture);
}

bool captureScreen(std::string_view name, Folder folder) {
  // The order matters: calling an empty function would throw, and an unsuitable name must not
  // reach the capture.
  const bool written = installed() && Files::safeName(name) && installed()(name, folder);
  serviceLog().record("captures", Json{{"name", std::string(name)}, {"written", written}});
  return written;
}

}  // namespace platform
