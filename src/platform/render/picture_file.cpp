/*
 * Picks a picture format from a file name and encodes a surface into a string. The encoder writes
 * through a custom SDL stream whose callbacks append to a string owned by encodePicture. The
 * stream holds just a pointer to that string, so the string must outlive it. SDL_image closes the
 * stream when it is done, which frees the stream and leaves the string.
 */
#include "platform/render/picture_file.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string& sink(SDL_RWops* rw) {
  return *static_cast<std::string*>(rw->hidden.unknown.data1);
}

// An SDL stream that appends whatever the encoder writes to a string.
SDL_RWops* openStringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(sink(self).size()); };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // The write position is the string's end, so asking for the current position and asking for
    // the end give the same answer.
    const auto size = static_cast<Sint64>(sink(self).size());
    if (whence == RW_SEEK_CUR && offset == 0) return size;
    if (whence == RW_SEEK_END && offset == 0) return size;
    return -1;  // encoders only ever append
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    sink(self).append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::optional<PictureFormat> pictureFormatOf(std::string_view fileName) {
  // The last dot decides: "a.b.PNG" is PNG, and "shot." has an empty extension and gives nothing.
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(fileName.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "png") return PictureFormat::Png;
  if (ext == "jpg" || ext == "jpeg") return PictureFormat::Jpeg;
  return std::nullopt;
}

std::optional<std::string> encodePicture(SDL_Surface* surface, PictureFormat format,
                                         int jpegQuality) {
  if (!surface) return std::nullopt;
  std::string out;
  SDL_RWops* rw = openStringWriter(out);
  if (!rw) return std::nullopt;
  const int result = format == PictureFormat::Png
                         ? IMG_SavePNG_RW(surface, rw, 1)
                         : IMG_SaveJPG_RW(surface, rw, 1, std::clamp(jpegQuality, 1, 100));
  // An encoder that reports success but wrote nothing counts as failed.
  if (result != 0 || out.empty()) return std::nullopt;
  return out;
}

}  // namespace platform
