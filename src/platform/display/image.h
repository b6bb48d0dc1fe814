// A picture on the stage: a whole bitmap (a file of the resource folder at full resolution, one
// content unit per pixel) or one frame of an image sheet. `width` and `height` are the size it
// is shown at and may be changed freely; the picture is stretched to them.
#pragma once

#include <memory>
#include <string_view>

#include "platform/display/bitmap.h"
#include "platform/display/display_object.h"
#include "platform/display/image_sheet.h"

namespace platform {

class Image : public DisplayObject {
 public:
  // The picture `name` of the resource folder; nothing (and one warning) when it is missing or
  // cannot be decoded.
  static std::shared_ptr<Image> fromFile(std::string_view name);
  // A picture of another folder, decoded afresh (downloaded pictures in the caches folder).
  static std::shared_ptr<Image> fromFile(std::string_view name, Folder folder);
  // Frame `number` (from 1) of a sheet; nothing for a missing sheet or frame.
  static std::shared_ptr<Image> fromSheet(std::shared_ptr<const ImageSheet> sheet,
                                          std::size_t number);

  explicit Image(std::shared_ptr<const Bitmap> bitmap);

  std::string_view typeName() const override { return "image"; }
  Size contentSize() const override { return {width, height}; }
  void draw(Canvas& canvas, const Affine& toContent, double alpha) const override;

  // Shows another frame of the sheet, resized to that frame. False (and no change) for a
  // number outside the sheet or an image that is not from a sheet.
  bool setFrame(std::size_t number);
  std::size_t frame() const { return frame_; }  // 0 when not from a sheet
  const std::shared_ptr<const ImageSheet>& sheet() const { return sheet_; }
  const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }

  double width = 0;
  double height = 0;

 private:
  std::shared_ptr<const Bitmap> bitmap_;
  std::shared_ptr<const ImageSheet> sheet_;
  std::size_t frame_ = 0;
};

}  // namespace platform
