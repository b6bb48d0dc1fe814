// Pixels in memory: pictures from the resource folder, rendered text and mask images. Always
// 32-bit ARGB, so that every backend blends them the same way. Bitmaps are shared and never change
// after they are built; renderers upload each one once and keep its texture while it lives.
//
// A picture read from a file keeps the file's bytes, so that its decoded pixels need not stay in
// memory beside the texture a renderer made of them: the renderer releases them after the upload
// and they are decoded again, the same, when something asks for them (a texture made anew after
// an idle spell, a mask). A screen's pictures are then held once, not twice.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace platform {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Bitmap {
 public:
  // Pictures larger than this on either side, or with more pixels in all, are refused before
  // they are decoded, so a hostile file cannot make us allocate gigabytes.
  static constexpr int kMaxSide = 8192;
  static constexpr std::int64_t kMaxPixels = 4096LL * 4096;
  // A progressive JPEG is decoded over all its pixels once per scan: encoders write about ten,
  // and more than this is refused before decoding, so a file cannot make decoding take seconds.
  static constexpr int kMaxJpegScans = 64;

  // Decodes a PNG or JPEG picture. Nothing (and a reason in `error`) for anything else, for a
  // damaged file (a JPEG without its end marker too) and for pictures over the limits above.
  static std::shared_ptr<Bitmap> decode(std::string_view bytes, std::string* error = nullptr);
  // Decodes as decode() does, refusing what it refuses, and gives the pixels as the decoder
  // wrote them (RGB for a JPEG, say), neither converted nor scanned: checking a file, not
  // drawing it.
  static SurfacePtr decodePixels(std::string_view bytes, std::string* error = nullptr);
  // A fully transparent bitmap to draw into; nothing for sizes below 1 or over the limits.
  static std::shared_ptr<Bitmap> blank(int width, int height);
  // Takes any surface and converts it to ARGB; nothing when the surface is null.
  static std::shared_ptr<Bitmap> fromSurface(SurfacePtr surface);

  int width() const { return width_; }
  int height() const { return height_; }
  // The size of the decoded pixels (whether they are in memory now or not).
  std::int64_t bytes() const { return std::int64_t{width_} * height_ * 4; }
  // True when every pixel is fully opaque: renderers then copy instead of blending.
  bool opaque() const { return opaque_; }
  // Unique for the life of the process; renderers key their textures by it.
  std::uint64_t id() const { return id_; }
  // Counts the times the pixels were drawn into after the bitmap was made (updateOpacity), so
  // that renderers upload and redraw them again.
  std::uint64_t version() const { return version_; }

  // The pixels, decoded again first when they were released; null only when that fails (memory).
  SDL_Surface* surface() const;
  // Keeps the encoded file this bitmap was decoded from, which lets releasePixels() work.
  void keepEncoded(std::string bytes);
  // Frees the decoded pixels of a bitmap that keeps its encoded file (nothing otherwise).
  void releasePixels() const;
  bool pixelsInMemory() const { return surface_ != nullptr; }
  // The pixel at (x, y) as 0xAARRGGBB; transparent outside the bitmap.
  std::uint32_t pixel(int x, int y) const;
  // Looks at the pixels again after they were drawn into.
  void updateOpacity();

 private:
  // `knownOpaque`: every pixel is known to be opaque, so they are not scanned for it.
  Bitmap(SurfacePtr surface, bool knownOpaque);
  mutable SurfacePtr surface_;  // null while released
  int width_ = 0;
  int height_ = 0;
  std::string encoded_;  // the file decoded, when kept; never empty then
  std::uint64_t id_;
  std::uint64_t version_ = 0;
  bool opaque_ = false;
};

// The size a PNG or JPEG header announces, read without decoding. Nothing for other data.
std::optional<std::pair<int, int>> pictureSize(std::string_view bytes);

// Pictures of the resource folder by name, decoded once. Pictures nobody uses any more are
// dropped, least recently used first, once the cache holds more than its budget; all of them
// when the resource folders change.
class BitmapCache {
 public:
  static constexpr std::int64_t kDefaultBudget = 96LL * 1024 * 1024;

  // The picture `name` of the resource folder ("img/key.png"); nothing when it is missing or
  // not a picture, with one warning the first time only (fourteen keys of one broken picture
  // are one problem).
  std::shared_ptr<const Bitmap> get(std::string_view name);
  // A picture of another folder (downloads in the caches folder). Those files can be replaced,
  // so they are decoded afresh every time and never kept here.
  std::shared_ptr<const Bitmap> get(std::string_view name, Folder folder);
  // Forgets every picture (callers keep theirs alive) and every failure.
  void clear();
  void setBudget(std::int64_t bytes);
  std::size_t size() const { return entries_.size(); }
  std::int64_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::shared_ptr<const Bitmap> bitmap;
    std::uint64_t lastUse = 0;
  };
  void trim();

  std::unordered_map<std::string, Entry> entries_;
  std::unordered_set<std::string> failed_;      // resource pictures that did not load
  std::vector<std::filesystem::path> folders_;  // the resource folders the entries came from
  std::int64_t bytes_ = 0;
  std::int64_t budget_ = kDefaultBudget;
  std::uint64_t useCounter_ = 0;
};

// The process-wide picture cache.
BitmapCache& bitmaps();

}  // namespace platform
