/*
 * Draws the stage through whichever renderer is attached and turns the drawn frame into picture
 * bytes. Both save functions go through encodeFrame, which captures a freshly drawn frame, and
 * differ only in where the bytes are written.
 */
#include "platform/render/screen.h"

#include "platform/display/group.h"
#include "platform/native/native_layer.h"
#include "platform/process_state.h"

namespace platform {

void Screen::drawFrame() {
  if (renderer_) renderer_->drawFrame(frameRoot(), background);
}

SurfacePtr Screen::captureFrame() {
  if (!renderer_) return nullptr;
  drawFrame();
  return renderer_->capture();
}

std::optional<std::string> Screen::encodeFrame(std::string_view name, int jpegQuality) {
  // The format comes from the name alone and is settled first, so an unsupported ending returns
  // without drawing a frame.
  const auto format = pictureFormatOf(name);
  if (!format) return std::nullopt;
  SurfacePtr frame = captureFrame();
  if (!frame) return std::nullopt;
  return encodePicture(frame.get(), *format, jpegQuality);
}

bool Screen::save(std::string_view name, Folder folder, int jpegQuality) {
  const auto bytes = encodeFrame(name, jpegQuality);
  return bytes && files().write(name, folder, *bytes);
}

bool Screen::savePath(const std::filesystem::path& path, int jpegQuality) {
  const auto bytes = encodeFrame(path.filename().string(), jpegQuality);
  return bytes && Files::writePath(path, *bytes);
}

Screen& screen() {
  // The reset function puts back only the default background; an attached renderer stays attached.
  static ProcessInstance<Screen> instance("screen", Layer::Platform, StateScope::Process,
                                          [](Screen& s) { s.background = Screen().background; });
  return *instance;
}

}  // namespace platform
