/*
 * Records what a renderer draws, call by call, and plays it back with bare SDL calls. The wrapped
 * functions pass each draw and texture upload to the one active DrawRecorder and then go on to
 * SDL. The recorder sorts draws into frames and keeps its own copies of the uploaded pixels, with
 * draws naming their picture by upload index rather than by texture pointer. BareReplay makes one
 * texture per upload, in the same order, and repeats the frames through the __real_ functions, so
 * a replay is never recorded itself. The recorder must exist before the textures are uploaded, and
 * beginFrame must come before the first draw that is to be kept.
 */
#include "draw_record.h"

#include <cstring>

// The real SDL functions behind the wrapped names (the linker's --wrap).
extern "C" {
int __real_SDL_RenderClear(SDL_Renderer* renderer);
int __real_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                          const SDL_Rect* dst);
int __real_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                           const SDL_FRect* dst);
int __real_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* center,
                             SDL_RendererFlip flip);
int __real_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_Vertex* vertices, int count, const int* indices,
                              int indexCount);
int __real_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect);
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
int __real_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                             int pitch);
}

namespace bench {

namespace {

// One pointer for the whole program: a newly made recorder takes the place of an earlier one,
// which then receives nothing more.
DrawRecorder* recording = nullptr;

// The recorder of this renderer's output, when one is recording it.
DrawRecorder* recorderFor(SDL_Renderer* renderer) {
  return recording && recording->renderer() == renderer ? recording : nullptr;
}

// Blend mode, colour, alpha and scale mode belong to the texture and may change between two draws,
// so their values are taken at the moment of the call. A null src leaves draw.src unset, which the
// replay turns back into null, the whole texture.
RecordedDraw textured(RecordedDraw::Kind kind, SDL_Texture* texture, const SDL_Rect* src) {
  RecordedDraw draw;
  draw.kind = kind;
  if (src) draw.src = *src;
  if (texture) {
    SDL_GetTextureBlendMode(texture, &draw.blend);
    SDL_GetTextureColorMod(texture, &draw.color.r, &draw.color.g, &draw.color.b);
    SDL_GetTextureAlphaMod(texture, &draw.color.a);
    SDL_GetTextureScaleMode(texture, &draw.scale);
  }
  return draw;
}

// Draws without a texture take their colour and blend mode from the renderer instead.
RecordedDraw untextured(RecordedDraw::Kind kind, SDL_Renderer* renderer) {
  RecordedDraw draw;
  draw.kind = kind;
  SDL_GetRenderDrawBlendMode(renderer, &draw.blend);
  SDL_GetRenderDrawColor(renderer, &draw.color.r, &draw.color.g, &draw.color.b, &draw.color.a);
  return draw;
}

// Expects pixels of 4 bytes. Rows are copied one at a time because the two pitches may differ: a
// row 10 pixels wide is 40 bytes, whatever padding follows it in either surface.
platform::SurfacePtr copyOf(const SDL_Surface& surface) {
  platform::SurfacePtr copy(
      SDL_CreateRGBSurfaceWithFormat(0, surface.w, surface.h, 32, surface.format->format));
  if (!copy) return nullptr;
  for (int y = 0; y < surface.h; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch,
                static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch,
                static_cast<std::size_t>(surface.w) * 4);
  }
  return copy;
}

}  // namespace

DrawRecorder::DrawRecorder(SDL_Renderer* renderer) : renderer_(renderer) {
  recording = this;
}

DrawRecorder::~DrawRecorder() {
  stop();
}

// Clears the pointer only when it is this recorder's own, so that destroying an older recorder
// does not switch off a newer one.
void DrawRecorder::stop() {
  if (recording == this) recording = nullptr;
}

void DrawRecorder::beginFrame() {
  frames_.emplace_back();
}

DrawRecorder* DrawRecorder::active() {
  return recording;
}

// Draws into a target texture are only counted, even before the first frame, since the replay has
// no such target. A draw whose texture has no known upload is counted in missing_ and left out,
// because the replay would have no picture for it.
void DrawRecorder::recordDraw(RecordedDraw draw, SDL_Texture* texture) {
  if (SDL_GetRenderTarget(renderer_) != nullptr) {
    ++offscreenDraws_;
    return;
  }
  if (frames_.empty()) return;
  if (texture) {
    const auto it = uploadOf_.find(texture);
    if (it == uploadOf_.end()) {
      ++missing_;
      return;
    }
    draw.textured = true;
    draw.upload = it->second;
  }
  frames_.back().draws.push_back(std::move(draw));
}

// The index is taken before the push: with 3 uploads held, the new one gets index 3. A texture
// uploaded again points to the new copy from then on, while draws recorded earlier keep the old
// index and so the old picture.
void DrawRecorder::recordUpload(SDL_Texture* texture, const SDL_Surface& surface) {
  uploadOf_[texture] = uploads_.size();
  uploads_.push_back({copyOf(surface)});
}

void DrawRecorder::recordUpdate(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                                int pitch) {
  Uint32 format = 0;
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return;
  if (rect == nullptr) {
    // This surface only borrows the caller's pixels; recordUpload makes the copy that outlives the
    // call.
    platform::SurfacePtr copy(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), w, h, 32, pitch, format));
    if (copy) recordUpload(texture, *copy);
    return;
  }
  // A picture is uploaded in parts (its pixels, then the border around them).
  if (uploadOf_.find(texture) == uploadOf_.end()) {
    // The first part of a texture not seen before needs a full-size copy to go into. Later parts
    // are written into that same copy, so together they make up one upload.
    platform::SurfacePtr blank(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (!blank) return;
    recordUpload(texture, *blank);
  }
  SDL_Surface& copy = *uploads_[uploadOf_.at(texture)].pixels;
  const SDL_Rect area = *rect;
  // A part that reaches over the edge is not copied: x 60 with width 8 ends at 68, outside a
  // texture 64 wide.
  if (area.x < 0 || area.y < 0 || area.x + area.w > copy.w || area.y + area.h > copy.h) return;
  for (int y = 0; y < area.h; ++y) {
    // The target starts at the part's corner, area.x * 4 bytes into its row, while the source
    // starts at pixels itself, as SDL_UpdateTexture has it.
    std::memcpy(static_cast<std::uint8_t*>(copy.pixels) + (area.y + y) * copy.pitch + area.x * 4,
                static_cast<const std::uint8_t*>(pixels) + y * pitch,
                static_cast<std::size_t>(area.w) * 4);
  }
}

BareReplay::BareReplay(const DrawRecorder& recording, int width, int height, std::size_t firstFrame)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
  load(recording, firstFrame);
}

// Draws on a renderer that stays the caller's: the destructor frees the textures made on it but
// not the renderer, which must outlive this object.
BareReplay::BareReplay(const DrawRecorder& recording, SDL_Renderer* target, std::size_t firstFrame)
    : renderer_(target), ownsRenderer_(false) {
  load(recording, firstFrame);
}

// Frames before firstFrame are dropped (2 of 5 leaves 3; 5 or more leaves none), but all uploads
// are kept, since the draws find their texture by its index in the full list.
void BareReplay::load(const DrawRecorder& recording, std::size_t firstFrame) {
  const auto& frames = recording.frames();
  if (firstFrame < frames.size()) frames_.assign(frames.begin() + firstFrame, frames.end());
  for (const UploadedTexture& upload : recording.uploads()) {
    textures_.push_back(__real_SDL_CreateTextureFromSurface(renderer_, upload.pixels.get()));
  }
}

BareReplay::~BareReplay() {
  // Textures go first: destroying a renderer frees its textures too, and their pointers would then
  // be stale.
  for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
}

std::size_t BareReplay::drawCount(std::size_t index) const {
  return frames_.empty() ? 0 : frames_[index % frames_.size()].draws.size();
}

// The index wraps round, so a benchmark can count on without end: with 3 frames, index 7 draws
// frame 1. drawCount wraps in the same way.
void BareReplay::drawFrame(std::size_t index) {
  if (frames_.empty()) return;
  using Kind = RecordedDraw::Kind;
  for (const RecordedDraw& d : frames_[index % frames_.size()].draws) {
    SDL_Texture* texture = d.textured ? textures_[d.upload] : nullptr;
    // The recorded state is set again for each draw, as one texture may be used with different
    // colours or blend modes within a frame.
    if (texture) {
      SDL_SetTextureBlendMode(texture, d.blend);
      SDL_SetTextureColorMod(texture, d.color.r, d.color.g, d.color.b);
      SDL_SetTextureAlphaMod(texture, d.color.a);
      SDL_SetTextureScaleMode(texture, d.scale);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, d.blend);
      SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
    }
    const SDL_Rect* src = d.src ? &*d.src : nullptr;
    switch (d.kind) {
      case Kind::Clear:
        __real_SDL_RenderClear(renderer_);
        break;
      case Kind::Copy:
        __real_SDL_RenderCopy(renderer_, texture, src, d.dst ? &*d.dst : nullptr);
        break;
      case Kind::CopyF:
        __real_SDL_RenderCopyF(renderer_, texture, src, d.dstF ? &*d.dstF : nullptr);
        break;
      case Kind::CopyExF:
        __real_SDL_RenderCopyExF(renderer_, texture, src, d.dstF ? &*d.dstF : nullptr, d.angle,
                                 nullptr, d.flip);
        break;
      case Kind::Geometry:
        // Null indices tell SDL to take the vertices in order, three to a triangle.
        __real_SDL_RenderGeometry(
            renderer_, texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
            d.indices.empty() ? nullptr : d.indices.data(), static_cast<int>(d.indices.size()));
        break;
      case Kind::FillRectF:
        __real_SDL_RenderFillRectF(renderer_, d.dstF ? &*d.dstF : nullptr);
        break;
    }
  }
  // SDL may batch draws, so the flush makes sure that they are carried out within this call. A
  // replay on a given renderer presents instead, which also ends its frame.
  if (surface_) {
    SDL_RenderFlush(renderer_);
  } else {
    SDL_RenderPresent(renderer_);
  }
}

}  // namespace bench

// The wrapped SDL functions: record when the renderer's output is being recorded, then do what
// SDL does.
using bench::RecordedDraw;
using Kind = bench::RecordedDraw::Kind;

extern "C" {

int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
  if (auto* r = bench::recorderFor(renderer)) {
    r->recordDraw(bench::untextured(Kind::Clear, renderer), nullptr);
  }
  return __real_SDL_RenderClear(renderer);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                          const SDL_Rect* dst) {
  if (auto* r = bench::recorderFor(renderer)) {
    RecordedDraw draw = bench::textured(Kind::Copy, texture, src);
    if (dst) draw.dst = *dst;
    r->recordDraw(std::move(draw), texture);
  }
  return __real_SDL_RenderCopy(renderer, texture, src, dst);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                           const SDL_FRect* dst) {
  if (auto* r = bench::recorderFor(renderer)) {
    RecordedDraw draw = bench::textured(Kind::CopyF, texture, src);
    if (dst) draw.dstF = *dst;
    r->recordDraw(std::move(draw), texture);
  }
  return __real_SDL_RenderCopyF(renderer, texture, src, dst);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* center,
                             SDL_RendererFlip flip) {
  if (auto* r = bench::recorderFor(renderer)) {
    RecordedDraw draw = bench::textured(Kind::CopyExF, texture, src);
    if (dst) draw.dstF = *dst;
    draw.angle = angle;
    draw.flip = flip;
    // The renderer always turns about the centre (a null centre); a bench replay does too.
    (void)center;
    r->recordDraw(std::move(draw), texture);
  }
  return __real_SDL_RenderCopyExF(renderer, texture, src, dst, angle, center, flip);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_Vertex* vertices, int count, const int* indices,
                              int indexCount) {
  if (auto* r = bench::recorderFor(renderer)) {
    // Geometry may come with or without a texture, and this decides whose colour and blend mode
    // are recorded; the replay makes the same choice.
    RecordedDraw draw = texture ? bench::textured(Kind::Geometry, texture, nullptr)
                                : bench::untextured(Kind::Geometry, renderer);
    if (vertices && count > 0) draw.vertices.assign(vertices, vertices + count);
    if (indices && indexCount > 0) draw.indices.assign(indices, indices + indexCount);
    r->recordDraw(std::move(draw), texture);
  }
  return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  if (auto* r = bench::recorderFor(renderer)) {
    RecordedDraw draw = bench::untextured(Kind::FillRectF, renderer);
    if (rect) draw.dstF = *rect;
    r->recordDraw(std::move(draw), nullptr);
  }
  return __real_SDL_RenderFillRectF(renderer, rect);
}

SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  // SDL comes first here, unlike in the draw wrappers, because the new texture's pointer is the
  // key for the upload. A failed creation records nothing.
  SDL_Texture* texture = __real_SDL_CreateTextureFromSurface(renderer, surface);
  if (auto* r = bench::recorderFor(renderer); r && texture && surface) {
    r->recordUpload(texture, *surface);
  }
  return texture;
}

int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                             int pitch) {
  // This call names no renderer, so the active recorder takes the update without a check of whose
  // texture it is.
  if (auto* r = bench::DrawRecorder::active(); r && pixels)
    r->recordUpdate(texture, rect, pixels, pitch);
  return __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
}

}  // extern "C"
