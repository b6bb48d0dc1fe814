/*
 * Shows a bitmap, or one frame of a sheet, stretched to the image's current size. The factories
 * give null when the picture or frame cannot be had, and setFrame sets the size from the frame's
 * untrimmed size. Drawing turns that size into a box and hands the canvas a source rectangle and a
 * target.
 */
#include "platform/display/image.h"

#include "platform/display/canvas.h"

namespace platform {

// A null bitmap leaves the size at 0, and draw then does nothing.
Image::Image(std::shared_ptr<const Bitmap> bitmap) : bitmap_(std::move(bitmap)) {
  if (bitmap_) {
    width = bitmap_->width();
    height = bitmap_->height();
  }
}

std::shared_ptr<Image> Image::fromFile(std::string_view name) {
  auto bitmap = bitmaps().get(name);
  if (!bitmap) return nullptr;
  return std::make_shared<Image>(std::move(bitmap));
}

std::shared_ptr<Image> Image::fromFile(std::string_view name, Folder folder) {
  auto bitmap = folder == Folder::Resource ? bitmaps().get(name) : bitmaps().get(name, folder);
  if (!bitmap) return nullptr;
  return std::make_shared<Image>(std::move(bitmap));
}

std::shared_ptr<Image> Image::fromSheet(std::shared_ptr<const ImageSheet> sheet,
                                        std::size_t number) {
  if (!sheet || !sheet->frame(number)) return nullptr;
  auto image = std::make_shared<Image>(sheet->picture());
  // The sheet must be in place before setFrame, which looks the frame up in it and replaces the
  // whole picture's size set by the constructor.
  image->sheet_ = std::move(sheet);
  image->setFrame(number);
  return image;
}

bool Image::setFrame(std::size_t number) {
  const SheetFrame* f = sheet_ ? sheet_->frame(number) : nullptr;
  if (!f) return false;
  frame_ = number;
  width = f->fullWidth();
  height = f->fullHeight();
  return true;
}

void Image::draw(Canvas& canvas, const Affine& toContent, double opacity) const {
  if (!bitmap_ || width == 0 || height == 0) return;
  const Bounds box = localBounds();
  const SheetFrame* f = sheet_ ? sheet_->frame(frame_) : nullptr;
  if (!f) {
    canvas.drawBitmap(bitmap_, {0, 0, bitmap_->width(), bitmap_->height()}, box, toContent, opacity,
                      blendMode);
    return;
  }
  // A trimmed frame covers only its part of the untrimmed box.
  const double sx = box.width() / f->fullWidth();
  const double sy = box.height() / f->fullHeight();
  // If a frame 100 wide before trimming is shown 50 wide, sx is 0.5; with sourceX 20 and 60 pixels
  // left, it covers 10 to 40 from the box's left edge.
  Bounds part;
  part.add(Point{box.xMin + f->sourceX * sx, box.yMin + f->sourceY * sy});
  part.add(Point{box.xMin + (f->sourceX + f->rect.width) * sx,
                 box.yMin + (f->sourceY + f->rect.height) * sy});
  canvas.drawBitmap(bitmap_, f->rect, part, toContent, opacity, blendMode);
}

}  // namespace platform
