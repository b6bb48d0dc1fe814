// A picture file in the resource folder through the picture cache, the way images, sheets and
// masks load it, then drawn and encoded again as PNG and JPEG.
#include "fuzz/fuzz_target.h"
#include "platform/display/bitmap.h"
#include "platform/render/picture_file.h"

WORDPIC_FUZZ_TARGET(picture_decode) {
  ws.writeRes("fuzz/picture.png", bytes);
  auto& cache = platform::bitmaps();
  cache.clear();
  const auto bitmap = cache.get("fuzz/picture.png");
  if (!bitmap) return;
  fuzz::require(bitmap->width() >= 1 && bitmap->height() >= 1, "a picture has pixels");
  (void)bitmap->pixel(0, 0);
  (void)bitmap->pixel(bitmap->width() - 1, bitmap->height() - 1);
  for (auto format : {platform::PictureFormat::Png, platform::PictureFormat::Jpeg}) {
    const auto encoded = platform::encodePicture(bitmap->surface(), format);
    if (!encoded) continue;
    const auto again = platform::Bitmap::decode(*encoded);
    fuzz::require(again && again->width() == bitmap->width() && again->height() == bitmap->height(),
                  "a picture written again decodes to the same size");
  }
  cache.clear();
}
