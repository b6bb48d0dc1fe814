// Frames and bitmaps as PNG or JPEG files.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class PictureFormat { Png, Jpeg };

// ".png" is PNG, ".jpg" and ".jpeg" (any case) are JPEG; nothing for other names.
std::optional<PictureFormat> pictureFormatOf(std::string_view fileName);

// The surface encoded in memory; nothing when the encoder fails. JPEG quality is 1 to 100.
std::optional<std::string> encodePicture(SDL_Surface* surface, PictureFormat format,
                                         int jpegQuality = 90);

}  // namespace platform
