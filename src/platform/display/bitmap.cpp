/*
 * Turns PNG and JPEG bytes into ARGB bitmaps and caches the resource pictures by name. The bytes
 * pass the header checks in decodeSurface, then the decoder, then the conversion in fromSurface.
 * The cache afterwards gives the bitmap its encoded bytes; from then on releasePixels can drop the
 * surface and surface() brings it back by the same checks and conversion. The cache's byte count
 * is of decoded sizes, whether or not the pixels are in memory at the moment.
 */
#include "platform/display/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/display/jpeg_scans.h"
#include "platform/files.h"
#include "platform/process_state.h"

namespace platform {

namespace {

constexpr std::uint32_t kFormat = SDL_PIXELFORMAT_ARGB8888;

// Only the two decoders we need are started; decode() also calls them by name, since SDL_image's
// general loader tries every format it recognises (SVG among them) whatever type it is told.
void startDecoders() {
  static const bool started = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)started;
}

std::uint64_t nextBitmapId() {
  static std::uint64_t next = 1;
  return next++;
}

// The caller makes sure that `count` bytes exist from `at`. Bytes 02 80 give 640. A four-byte
// value of 0x80000000 or more comes out negative, which decodeSurface refuses as below 1.
int bigEndian(std::string_view b, std::size_t at, int count) {
  int v = 0;
  for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

bool isPng(std::string_view b) {
  // Signature (8), chunk length (4), chunk type (4), width (4) and height (4) make 24 bytes, so
  // pictureSize can read at offsets 16 and 20 without another length check.
  return b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR";
}

bool isJpeg(std::string_view b) {
  return b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
         static_cast<unsigned char>(b[1]) == 0xD8;
}

// Walks the JPEG markers up to the frame header, which holds the size.
std::optional<std::pair<int, int>> jpegSize(std::string_view b) {
  // Starts behind the two-byte start marker that isJpeg has checked. The loop condition keeps the
  // furthest read, at + 8, inside the data.
  std::size_t at = 2;
  while (at + 9 < b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const int marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // C4, C8 and CC lie in the range of the frame headers but are none, so their contents must not
    // be read as a size.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // Marker, segment length and sample precision take five bytes; the height follows and then the
    // width, hence the swapped offsets.
    if (frame) return std::pair{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
    // The segment length counts its own two bytes but not the marker's: a length of 16 moves on by
    // 18. Even a length of 0 advances by 2, so the walk ends.
    at += 2 + static_cast<std::size_t>(bigEndian(b, at + 2, 2));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> pictureSize(std::string_view bytes) {
  if (isPng(bytes)) return std::pair{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
  if (isJpeg(bytes)) return jpegSize(bytes);
  return std::nullopt;
}

namespace {

// Any surface as the bitmaps hold theirs: ARGB, blending; nothing when it cannot be converted.
SurfacePtr asBitmapSurface(SurfacePtr surface) {
  if (surface && surface->format->format != kFormat) {
    // The conversion reads the old surface before reset frees it. When it fails, the surface
    // becomes null and the caller sees that.
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), kFormat, 0));
  }
  if (surface) SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
  return surface;
}

}  // namespace

// The surface must not be null. surface_ is declared before width_ and height_, so it is already
// filled when they read it. A scanned bitmap starts at version 1, a known opaque one at 0.
Bitmap::Bitmap(SurfacePtr surface, bool knownOpaque)
    : surface_(std::move(surface)), width_(surface_->w), height_(surface_->h), id_(nextBitmapId()) {
  if (knownOpaque) {
    opaque_ = true;
  } else {
    updateOpacity();
  }
}

std::shared_ptr<Bitmap> Bitmap::fromSurface(SurfacePtr surface) {
  if (!surface) return nullptr;
  // Pixels without an alpha channel (a JPEG) convert to fully opaque ones: no need to look.
  const bool opaque = surface->format->Amask == 0 && surface->format->palette == nullptr;
  // Has to come after the alpha test above: the converted surface has an alpha mask whatever it
  // was made from.
  surface = asBitmapSurface(std::move(surface));
  if (!surface) return nullptr;
  return std::shared_ptr<Bitmap>(new Bitmap(std::move(surface), opaque));
}

namespace {

// The picture's pixels as the decoder gives them, after the checks that keep hostile files from
// costing memory or time.
SurfacePtr decodeSurface(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) -> SurfacePtr {
    if (error) *error = why;
    return nullptr;
  };
  const auto size = pictureSize(bytes);
  if (!size) return fail("not a PNG or JPEG picture");
  const auto [w, h] = *size;
  if (w < 1 || h < 1) return fail("picture without pixels");
  // Both limits are needed: 8192 by 2048 is exactly kMaxPixels and passes, while 8192 by 8192
  // respects the sides but has four times too many pixels.
  if (w > Bitmap::kMaxSide || h > Bitmap::kMaxSide || std::int64_t{w} * h > Bitmap::kMaxPixels) {
    return fail("picture too large");
  }
  if (isJpeg(bytes)) {
    const JpegScans scans = readJpegScans(bytes, Bitmap::kMaxJpegScans);
    static_assert(Bitmap::kMaxJpegScans == 64, "the reason below names the cap");
    if (scans.scans > Bitmap::kMaxJpegScans) return fail("JPEG of more than 64 scans (the cap)");
    if (!scans.complete) return fail("damaged picture (cut short)");
  }
  startDecoders();
  // The stream only points into `bytes`, which must therefore outlive the decoding. The two
  // loaders leave the stream open, so it is closed here whether they succeed or not.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr decoded(isPng(bytes) ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
  SDL_RWclose(rw);
  if (!decoded) return fail("damaged picture");
  // The limits above were checked on the header's size: the pixels must be that size too.
  if (decoded->w != w || decoded->h != h) return fail("picture does not match its header's size");
  return decoded;
}

}  // namespace

std::shared_ptr<Bitmap> Bitmap::decode(std::string_view bytes, std::string* error) {
  SurfacePtr decoded = decodeSurface(bytes, error);
  if (!decoded) return nullptr;
  auto bitmap = fromSurface(std::move(decoded));
  if (!bitmap && error) *error = "cannot convert picture";
  return bitmap;
}

// The bytes must be those this bitmap was decoded from, since surface() does not work out the size
// or opacity again.
void Bitmap::keepEncoded(std::string bytes) {
  encoded_ = std::move(bytes);
}

// Works on const bitmaps because surface_ is mutable. A pointer obtained from surface() earlier is
// dangling after this.
void Bitmap::releasePixels() const {
  if (!encoded_.empty()) surface_.reset();
}

SDL_Surface* Bitmap::surface() const {
  if (!surface_ && !encoded_.empty()) {
    // The same bytes decoded before: only a lack of memory can fail here.
    surface_ = asBitmapSurface(decodeSurface(encoded_, nullptr));
  }
  return surface_.get();
}

SurfacePtr Bitmap::decodePixels(std::string_view bytes, std::string* error) {
  return decodeSurface(bytes, error);
}

std::shared_ptr<Bitmap> Bitmap::blank(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      std::int64_t{width} * height > kMaxPixels) {
    return nullptr;
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
  if (!surface) return nullptr;
  SDL_FillRect(surface.get(), nullptr, 0);
  return fromSurface(std::move(surface));
}

std::uint32_t Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  // Brings released pixels back into memory, where they stay until released again.
  const SDL_Surface* pixels = surface();
  if (!pixels) return 0;
  // The pitch is in bytes and may exceed four times the width, so the row is found in bytes before
  // it is read as 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// The version goes up even when the opacity stays the same, since the pixels may have changed.
void Bitmap::updateOpacity() {
  ++version_;
  const SDL_Surface* pixels = surface();
  opaque_ = pixels != nullptr;
  // The first pixel that is not opaque clears opaque_, which ends both loops; without pixels the
  // flag is already false and nothing is read.
  for (int y = 0; y < height() && opaque_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < width(); ++x) {
      if ((row[x] >> 24) != 0xFF) {
        opaque_ = false;
        break;
      }
    }
  }
}

std::shared_ptr<const Bitmap> BitmapCache::get(std::string_view name) {
  if (files().resourceFolders() != folders_) {  // another game's pictures have the same names
    clear();
    folders_ = files().resourceFolders();
  }
  const std::string key(name);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUse = ++useCounter_;
    return it->second.bitmap;
  }
  if (failed_.contains(key)) return nullptr;  // warned about once already
  // The key is not in entries_ here, so the other overload reads the file instead of calling back.
  auto bitmap = get(name, Folder::Resource);
  if (!bitmap) {
    failed_.insert(key);
    return nullptr;
  }
  bytes_ += bitmap->bytes();
  entries_[key] = {bitmap, ++useCounter_};
  // The local `bitmap` is a second owner, so the new picture cannot be dropped by this call even
  // when it alone exceeds the budget.
  trim();
  return bitmap;
}

std::shared_ptr<const Bitmap> BitmapCache::get(std::string_view name, Folder folder) {
  // Cached pictures go through the other overload, which notices changed folders and records the
  // use. If it clears the cache it returns here once, finds no entry and reads the file.
  if (folder == Folder::Resource && entries_.contains(std::string(name))) return get(name);
  std::string why;
  const auto bytes = files().read(name, folder, Files::kMaxReadBytes, &why);
  if (!bytes && why == "missing") {
    warn("display: picture not found: " + std::string(name));
    return nullptr;
  }
  std::shared_ptr<Bitmap> bitmap = bytes ? Bitmap::decode(*bytes, &why) : nullptr;
  if (!bitmap) {
    warn("display: cannot load picture " + std::string(name) + ": " + why + "; it is not shown");
    return nullptr;
  }
  bitmap->keepEncoded(std::move(*bytes));
  return bitmap;
}

void BitmapCache::clear() {
  entries_.clear();
  failed_.clear();
  bytes_ = 0;
}

void BitmapCache::setBudget(std::int64_t bytes) {
  budget_ = bytes;
  trim();
}

// Runs when a picture is added or the budget set, not when a user lets go of one. A 1024 by 1024
// picture counts 4 MiB, so the default budget holds 24 of them.
void BitmapCache::trim() {
  while (bytes_ > budget_) {
    auto victim = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.bitmap.use_count() > 1) continue;  // still on screen somewhere
      if (victim == entries_.end() || it->second.lastUse < victim->second.lastUse) victim = it;
    }
    // Everything left is in use elsewhere: the cache stays over its budget.
    if (victim == entries_.end()) return;
    bytes_ -= victim->second.bitmap->bytes();
    entries_.erase(victim);
  }
}

BitmapCache& bitmaps() {
  static ProcessInstance<BitmapCache> cache("bitmaps");
  return *cache;
}

}  // namespace platform
