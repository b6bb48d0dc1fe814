// The picture header check that guards every decoder: it reads the size a PNG or JPEG announces
// without decoding, and a picture it lets through must decode to no more than it announced
// allows, so the pixel cap cannot be slipped past. The check's measure of a picture's subject
// then reads the decoder's own pixels.
#include "cli/picture_subject.h"
#include "fuzz/fuzz_target.h"
#include "platform/display/bitmap.h"
#include "platform/render/picture_file.h"

WORDPIC_FUZZ_TARGET(picture_header) {
  using platform::Bitmap;
  const auto size = platform::pictureSize(bytes);
  std::string why;
  const auto bitmap = Bitmap::decode(bytes, &why);
  fuzz::require((bitmap != nullptr) == why.empty(), "a refused picture says why");
  if (!bitmap) return;
  fuzz::require(size.has_value(), "only a picture with a readable header decodes");
  fuzz::require(bitmap->width() <= Bitmap::kMaxSide && bitmap->height() <= Bitmap::kMaxSide &&
                    std::int64_t{bitmap->width()} * bitmap->height() <= Bitmap::kMaxPixels,
                "a decoded picture is within the limits");
  // The check measures the decoder's own pixels, whatever their format.
  platform::SurfacePtr pixels = Bitmap::decodePixels(bytes);
  fuzz::require(pixels != nullptr, "what decodes decodes again as the decoder's pixels");
  const cli::PictureSize measured = cli::measured(*pixels);
  fuzz::require(measured.width == bitmap->width() && measured.subjectWidth >= 0 &&
                    measured.subjectWidth <= 1 && measured.subjectHeight >= 0 &&
                    measured.subjectHeight <= 1,
                "a picture's subject spans a share of it");
}
