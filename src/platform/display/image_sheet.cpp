/*
 * Builds sheets whose frames are checked once, at creation, so that later lookups and drawing can
 * rely on each rectangle lying inside the picture. The constructor is private, so fromFile and
 * outside callers go through create. Frame numbers start at 1 in lookups and error messages, while
 * the vector behind them starts at 0.
 */
#include "platform/display/image_sheet.h"

#include <cstdint>

namespace platform {

std::shared_ptr<const ImageSheet> ImageSheet::create(std::shared_ptr<const Bitmap> picture,
                                                     std::vector<SheetFrame> frames,
                                                     std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const ImageSheet> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!picture) return fail("sheet picture missing");
  if (frames.empty()) return fail("sheet without frames");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (!fits(frames[i].rect, picture->width(), picture->height())) {
      return fail("frame " + std::to_string(i + 1) + " lies outside the sheet picture");
    }
  }
  // make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<const ImageSheet>(new ImageSheet(std::move(picture), std::move(frames)));
}

// In a picture 100 wide, a frame 10 wide fits at x = 90 but not at x = 91.
bool ImageSheet::fits(const PixelRect& r, int width, int height) {
  // Widened before adding: a frame at x = 2147483647 must not wrap round to a small number.
  return r.width >= 1 && r.height >= 1 && r.x >= 0 && r.y >= 0 &&
         std::int64_t{r.x} + r.width <= width && std::int64_t{r.y} + r.height <= height;
}

std::shared_ptr<const ImageSheet> ImageSheet::fromFile(std::string_view pictureName,
                                                       std::vector<SheetFrame> frames,
                                                       std::string* error) {
  auto picture = bitmaps().get(pictureName);
  if (!picture) {
    if (error) *error = "cannot load sheet picture " + std::string(pictureName);
    return nullptr;
  }
  return create(std::move(picture), std::move(frames), error);
}

const SheetFrame* ImageSheet::frame(std::size_t number) const {
  // Refusing 0 also keeps number - 1 from wrapping round. The pointer given back stays good as
  // long as the sheet lives.
  if (number < 1 || number > frames_.size()) return nullptr;
  return &frames_[number - 1];
}

std::optional<std::size_t> ImageSheet::findFrame(std::string_view name) const {
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i].name == name) return i + 1;
  }
  return std::nullopt;
}

}  // namespace platform
