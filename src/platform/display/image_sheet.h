// A picture cut into frames (an atlas). Frames are numbered from 1. A trimmed frame keeps the
// size it had before transparent borders were cut away, so images of it keep their layout size.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/canvas.h"

namespace platform {

struct SheetFrame {
  PixelRect rect;    // where the frame's pixels are in the sheet
  std::string name;  // optional: the name descriptors refer to it by
  // For trimmed frames: the untrimmed size and where `rect`'s pixels sit inside it. A source
  // width or height of 0 means the frame was not trimmed.
  int sourceWidth = 0;
  int sourceHeight = 0;
  int sourceX = 0;
  int sourceY = 0;

  int fullWidth() const { return sourceWidth > 0 ? sourceWidth : rect.width; }
  int fullHeight() const { return sourceHeight > 0 ? sourceHeight : rect.height; }
};

class ImageSheet {
 public:
  // Nothing (and the reason in `error`) when the picture is missing, there are no frames or a
  // frame reaches outside the picture.
  static std::shared_ptr<const ImageSheet> create(std::shared_ptr<const Bitmap> picture,
                                                  std::vector<SheetFrame> frames,
                                                  std::string* error = nullptr);
  // The same for a picture of the resource folder.
  static std::shared_ptr<const ImageSheet> fromFile(std::string_view pictureName,
                                                    std::vector<SheetFrame> frames,
                                                    std::string* error = nullptr);

  // True when the rectangle has pixels and lies inside a picture of that size.
  static bool fits(const PixelRect& rect, int width, int height);

  std::size_t frameCount() const { return frames_.size(); }
  // Frame `number`, counted from 1; nothing outside 1..frameCount().
  const SheetFrame* frame(std::size_t number) const;
  // The number of the first frame with that name.
  std::optional<std::size_t> findFrame(std::string_view name) const;
  const std::shared_ptr<const Bitmap>& picture() const { return picture_; }

 private:
  ImageSheet(std::shared_ptr<const Bitmap> picture, std::vector<SheetFrame> frames)
      : picture_(std::move(picture)), frames_(std::move(frames)) {}
  std::shared_ptr<const Bitmap> picture_;
  std::vector<SheetFrame> frames_;
};

}  // namespace platform
