// The screen the running backend draws the stage on. The window and the headless backend
// attach their renderer here; screenshots, screen capture to a file and the frame loop all go
// through it, so none of them needs to know which backend runs.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/files.h"
#include "platform/render/picture_file.h"
#include "platform/render/renderer.h"

namespace platform {

class Screen {
 public:
  // The renderer to draw with (not owned); nullptr detaches it.
  void attach(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }

  // Draws the stage into the attached renderer (nothing when none is attached).
  void drawFrame();
  // Draws the stage and gives its pixels; nothing without a renderer.
  SurfacePtr captureFrame();
  // Draws the stage and writes it to a file, PNG or JPEG by the name's ending. False without a
  // renderer, for other endings and when the file cannot be written.
  bool save(std::string_view name, Folder folder, int jpegQuality = 90);
  bool savePath(const std::filesystem::path& path, int jpegQuality = 90);

  Color background{0, 0, 0, 1};

 private:
  std::optional<std::string> encodeFrame(std::string_view name, int jpegQuality);
  Renderer* renderer_ = nullptr;
};

// The process-wide screen.
Screen& screen();

}  // namespace platform
