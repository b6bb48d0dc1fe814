/*
 * Draws a tree of display objects through SDL, either into a surface in memory or into a window. A
 * frame goes through drawFrame, which first records the draws in a list, compares that list with
 * the previous one to find the damaged box, and then repaints only that box where the earlier
 * pixels are kept. A window's frame collects in a texture, and present later copies it, or just
 * its changed part, to the window. Drawing shares the current transform, clip, mask depth and
 * stack of targets, so a method that switches target must put these back. Textures and masked
 * results are cached between frames and swept when drawFrame ends.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/compat.h"
#include "platform/device.h"
#include "platform/diagnostics.h"
#include "platform/loop.h"
#include "platform/render/mask_coverage.h"

namespace platform {

namespace {

// The alpha is the top byte of a 32-bit pixel. The shifts and the 0x00FFFFFF and 0xFF000000 masks
// below depend on that layout, so another format would need them changed too.
constexpr std::uint32_t kFormat = SDL_PIXELFORMAT_ARGB8888;

// The multiply mode computes source colour times target, plus target times one minus source alpha,
// which is why drawBitmap picks premultiplied textures for it.
SDL_BlendMode sdlBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Normal:
      return SDL_BLENDMODE_BLEND;
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Screen:
      // The software renderer has no custom blend modes, and the window must draw what the
      // offscreen backend draws: screen is drawn as add, which it equals over dark colours.
      return SDL_BLENDMODE_ADD;
  }
  // Reached only by a value that is none of the four modes; it is drawn as normal.
  return SDL_BLENDMODE_BLEND;
}

// Clamps before rounding, so numbers outside 0 to 1 end at 0 or 255 instead of wrapping: 0.5 gives
// 127.5 and so 128, and 1.2 gives 255.
std::uint8_t byte(double unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

SDL_Color sdlColor(Color c) {
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Textures get a one-pixel border that is transparent but carries the colour of the edge next
// to it: a turned picture then fades out at its edges (the renderer's smooth rotation blends
// into the border) instead of ending in stairs or in a dark fringe.
constexpr int kBorder = 1;

// Row y of a 32-bit surface.
const std::uint32_t* rowOf(const SDL_Surface& surface, int y) {
  // The pitch counts bytes and may be more than four times the width, so the step to row y is made
  // on a byte pointer before the cast.
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// The bitmap's pixels framed by that border and multiplied by their opacity, as a texture for
// multiply blending takes them: SDL's multiply blend expects premultiplied colours (straight
// colours would tint even transparent parts).
struct BorderedPixels {
  // The rows are packed without padding, so the pitch to upload them with is width * 4.
  std::unique_ptr<std::uint32_t[]> pixels;
  int width = 0;
  int height = 0;
};

// The array starts uninitialised, so the loop has to write all of it: border rows are zeroed
// whole, and the other rows get their two end pixels zeroed and the picture's pixels in between.
BorderedPixels premultipliedBordered(const SDL_Surface& source) {
  const int w = source.w, h = source.h;
  BorderedPixels out{uninitialisedArray<std::uint32_t>(static_cast<std::size_t>(w + 2 * kBorder) *
                                                       (h + 2 * kBorder)),
                     w + 2 * kBorder, h + 2 * kBorder};
  auto premultiplied = [](std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    // Adding 127 before dividing rounds to the nearest value: a channel of 200 at alpha 128 gives
    // 25727 / 255 = 100. The result cannot exceed the alpha, as a channel of 255 gives exactly a.
    auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (times((p >> 16) & 0xFF) << 16) | (times((p >> 8) & 0xFF) << 8) |
           times(p & 0xFF);
  };
  for (int y = 0; y < out.height; ++y) {
    std::uint32_t* row = out.pixels.get() + static_cast<std::ptrdiff_t>(y) * out.width;
    if (y < kBorder || y >= h + kBorder) {  // a border pixel premultiplies to nothing
      std::fill(row, row + out.width, 0u);
      continue;
    }
    const std::uint32_t* in = rowOf(source, y - kBorder);
    row[0] = 0;
    row[out.width - 1] = 0;
    std::transform(in, in + w, row + kBorder, premultiplied);
  }
  return out;
}

// Uploads the bitmap's pixels framed by that border into a texture of the framed size. Straight
// colours go in as they are, only the frame being made here (this runs for every picture a
// screen shows, its first frame's among them); premultiplied ones are converted whole.
bool uploadBordered(SDL_Texture* texture, const SDL_Surface& source, bool premultiply) {
  if (premultiply) {
    const BorderedPixels copy = premultipliedBordered(source);
    return SDL_UpdateTexture(texture, nullptr, copy.pixels.get(), copy.width * 4) == 0;
  }
  const int w = source.w, h = source.h;
  const SDL_Rect inside{kBorder, kBorder, w, h};
  // The picture goes in with its own pitch and needs no copy in memory, which is the saving over
  // the premultiplied path.
  if (SDL_UpdateTexture(texture, &inside, source.pixels, source.pitch) != 0) return false;
  // A border pixel: the colour next to it without opacity.
  auto border = [](std::uint32_t p) { return p & 0x00FFFFFFu; };
  std::vector<std::uint32_t> line(static_cast<std::size_t>(w) + 2 * kBorder);
  for (const int y : {0, h - 1}) {  // the rows above and below, corners included
    const std::uint32_t* in = rowOf(source, y);
    line.front() = border(in[0]);
    line.back() = border(in[w - 1]);
    std::transform(in, in + w, line.begin() + kBorder, border);
    const SDL_Rect row{0, y == 0 ? 0 : h + kBorder, w + 2 * kBorder, 1};
    if (SDL_UpdateTexture(texture, &row, line.data(), static_cast<int>(line.size()) * 4) != 0) {
      return false;
    }
  }
  line.resize(static_cast<std::size_t>(h));
  for (const int x : {0, w - 1}) {  // the columns left and right
    for (int y = 0; y < h; ++y) line[static_cast<std::size_t>(y)] = border(rowOf(source, y)[x]);
    const SDL_Rect column{x == 0 ? 0 : w + kBorder, kBorder, 1, h};
    // The column is one pixel wide, so a pitch of 4 bytes makes each entry of the line a row of
    // its own.
    if (SDL_UpdateTexture(texture, &column, line.data(), 4) != 0) return false;
  }
  return true;
}

// Blend modes of masking on the GPU: the target multiplied by the opacity of what is drawn (the
// mask's coverage), and a premultiplied layer drawn over what is below it.
SDL_BlendMode timesCoverage() {
  // Gives target = target * source alpha, for colours and alpha alike; the source's colours count
  // for nothing. A target channel of 200 under a coverage of 128 becomes about 100.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Gives target = source + target * (1 - source alpha). The source is not multiplied by its alpha
// again, which would darken a layer that already carries it.
SDL_BlendMode premultipliedOver() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The tolerance absorbs the rounding that multiplied transforms leave behind, which a test for
// exact zero would reject.
bool axisAligned(const Affine& m) {
  return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

}  // namespace

// SDL's software renderer draws straight into the surface's memory, so the surface has to outlive
// it. The Renderer therefore holds both, and its destructor destroys the SDL renderer in its body,
// before the surface member goes. Returns null when either cannot be made.
std::unique_ptr<Renderer> Renderer::offscreen(int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(renderer, std::move(surface)));
}

// Asks for an accelerated renderer first and falls back to the software one. Both are asked for
// render targets, because the frame texture, the scratch texture and the mask layers are drawn
// into.
std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window, bool vsync) {
  const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    warn(std::string("render: no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> made(new Renderer(renderer, nullptr));
  made->partial_ = PartialPresent::forRenderer(renderer);  // while its GL context is current
  return made;
}

Renderer::Renderer(SDL_Renderer* renderer, SurfacePtr surface)
    : renderer_(renderer), surface_(std::move(surface)) {
  SDL_RendererInfo info{};
  // A renderer that cannot be identified counts as software. That only sends some stretched copies
  // through copyStretched, which costs an extra copy.
  softwareClip_ = SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr ||
                  std::string_view(info.name) == "software";
}

// Destroying an SDL renderer also frees its textures, so they have to go first or the pointers
// held here would be stale. Targets that were never made are null, which SDL_DestroyTexture
// rejects without harm.
Renderer::~Renderer() {
  for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
  for (auto& layer : layers_) {
    SDL_DestroyTexture(layer.target);
  }
  for (auto& kept : maskResults_) SDL_DestroyTexture(kept.texture);
  for (auto& [id, coverage] : coverages_) SDL_DestroyTexture(coverage.texture);
  SDL_DestroyTexture(scratch_.target);
  SDL_DestroyTexture(frameTarget_.target);
  // The device's figure is a running total, so only this renderer's share comes off. That share
  // counts the textures made by textureFor, not the layers, frame texture or masks.
  device().setTextureMemory(device().textureMemory() - textureBytes_);
  SDL_DestroyRenderer(renderer_);
}

// The size is in pixels, which can differ from the window's size in its own units. It stays 0 by 0
// when SDL cannot tell it.
SDL_Point Renderer::outputSize() const {
  SDL_Point size{0, 0};
  if (surface_) return {surface_->w, surface_->h};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

// Until a content size with both sides above zero is set, the content is as large as the output.
Size Renderer::contentSize() const {
  if (content_.width > 0 && content_.height > 0) return content_;
  const SDL_Point out = outputSize();
  return {static_cast<double>(out.x), static_cast<double>(out.y)};
}

ContentMapping Renderer::mapping() const {
  const SDL_Point out = outputSize();
  return {contentSize(), {static_cast<double>(out.x), static_cast<double>(out.y)}, keepAspect_};
}

double Renderer::scaleX() const {
  return mapping().scaleX();
}

double Renderer::scaleY() const {
  return mapping().scaleY();
}

double Renderer::pixelsPerUnit() const {
  return std::max(scaleX(), scaleY());
}

Point Renderer::outputToContent(Point pixel) const {
  return mapping().toContent(pixel);
}

// Positions in window units are first scaled to output pixels: in a window 800 units wide with an
// output of 1600 pixels, x = 100 becomes pixel 200. Without a window, or with one of no size, the
// position is taken as output pixels already.
Point Renderer::windowToContent(Point position) const {
  SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return outputToContent(position);
  const SDL_Point out = outputSize();
  return outputToContent({position.x * out.x / w, position.y * out.y / h});
}

// Inside a mask this is the size asked for the innermost layer, not that of its texture, which may
// be larger because layers are reused.
SDL_Point Renderer::targetSize() const {
  if (!targets_.empty()) return {targets_.back().width, targets_.back().height};
  return outputSize();
}

// Does not show anything itself: present does, and several frames may be drawn before it is
// called. The order matters: the frame texture is settled before the comparison, because making a
// new one drops the comparison's history, and the caches are swept only after painting.
void Renderer::drawFrame(const DisplayObject& root, Color background) {
  const SDL_Point out = outputSize();
  // A window draws into its frame texture; where it has none, its buffer is undefined once
  // shown, so every changed frame is drawn whole.
  const bool keeps = surface_ || (!fullRedraw_ && frameTexture(out));
  // Cleared before targetOutput, which would otherwise apply a clip still set from before.
  depth_ = 0;
  targets_.clear();
  clip_.reset();
  targetOutput();
  // The whole output, as it is now: a window switched to fullscreen does not always tell the
  // renderer (X11 without a window manager), which would keep drawing into the old area.
  if (!surface_) SDL_RenderSetViewport(renderer_, nullptr);
  const ContentMapping map = mapping();
  const Point at = map.offset();
  // The right factor applies first: content is scaled, then moved past the bars. With a scale of 2
  // and an offset of 10, content x = 5 lands on pixel 20.
  toPixels_ = Affine::translate(at.x, at.y) * Affine::scale(map.scaleX(), map.scaleY());
  outputBox_ = {0, 0, out.x, out.y};
  const SDL_Color bg = sdlColor(background);
  // The background, sizes and aspect setting go along with the tree because they change pixels
  // that no recorded draw accounts for.
  Damage damage = damageOf(root, {out, bg, map.content, keepAspect_});
  // Repainting only an area relies on the rest of the target still holding the previous frame.
  // Without such a target the area is widened to the whole output.
  if (damage.kind == Damage::Kind::Area && !keeps) damage = {Damage::Kind::Whole, {}};
  // Painting sets this when a texture, layer or target fails. The history is then forgotten, so
  // that the next frame is not compared with one whose pixels were never fully drawn.
  incomplete_ = false;
  if (damage.kind != Damage::Kind::None) paint(root, map, bg, damage);
  if (incomplete_) damage_.forget();
  lastDamage_ = damage;
  // Added to, not replaced, so that a present after several drawn frames covers the changes of
  // them all.
  unshown_.add(damage);
  // SDL queues its draws, and this makes it carry them out now. An offscreen surface holds the
  // finished frame from here on, with no present needed.
  SDL_RenderFlush(renderer_);
  dropDeadTextures();
  dropUnusedMaskResults();
  // Advanced last, since the sweep of mask results compares with the number of the frame just
  // drawn. Between frames, the last one drawn is therefore frame_ - 1.
  ++frame_;
}

// Sends the tree through the same draw call that paint uses, but into a list instead of onto the
// target. The list must be restarted with the transform, output box and scale of this frame, so
// drawFrame sets toPixels_ and outputBox_ beforehand.
Damage Renderer::damageOf(const DisplayObject& root, const FrameSetting& setting) {
  DrawList& list = list_;
  list.restart(toPixels_, outputBox_, pixelsPerUnit());
  if (root.visible && root.alpha > 0) root.draw(list, root.localTransform(), root.alpha);
  keepListed(list);
  if (fullRedraw_ || !(setting == previousSetting_)) damage_.forget();
  previousSetting_ = setting;
  // The list is handed over even when everything is redrawn, and only the answer is overridden.
  const Damage damage = damage_.next(list.items());
  return fullRedraw_ ? Damage{Damage::Kind::Whole, {}} : damage;
}

// Marks what the recorded frame uses as still in use. Painting alone would not do: it skips what
// lies outside the damaged area, and does not run at all when nothing changed, so pictures still
// on screen would look idle and be dropped. The keys must be formed as textureFor and drawMasked
// form theirs.
void Renderer::keepListed(const DrawList& list) {
  const std::int64_t now = loop().clock().millis();
  for (const std::uint64_t key : list.textureKeys()) {
    if (auto it = textures_.find(key); it != textures_.end()) {
      it->second.lastDrawnMs = now;
      it->second.lastFrame = frame_;
    }
  }
  for (const std::uint64_t key : list.maskKeys()) {
    for (MaskResult& kept : maskResults_) {
      if (kept.key == key) kept.lastFrame = frame_;
    }
  }
}

// Returns the texture that keeps a window's frame between presents, remade when the output's size
// changes. Null means the window has to be drawn whole.
SDL_Texture* Renderer::frameTexture(SDL_Point size) {
  // One failure is final for this renderer, so the attempt and its warning are not repeated with
  // each frame.
  if (noFrameTexture_) return nullptr;
  if (frameTarget_.target && frameTarget_.width == size.x && frameTarget_.height == size.y) {
    return frameTarget_.target;
  }
  SDL_DestroyTexture(frameTarget_.target);
  frameTarget_ = {};
  // A new texture holds none of the previous frame, so an area repainted on it would be surrounded
  // by undefined pixels. This comes before the early returns, because the old texture is gone in
  // those cases too.
  damage_.forget();
  if (size.x <= 0 || size.y <= 0) return nullptr;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  if (!target) {
    warn(std::string("render: the window draws every frame whole: ") + SDL_GetError());
    noFrameTexture_ = true;
    return nullptr;
  }
  // Copied to the window pixel for pixel, as it is.
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
  frameTarget_ = {target, size.x, size.y};
  return target;
}

// Selects where top-level drawing goes: the frame texture if there is one in use, else the
// renderer's own output. Call it after frameTexture, whose result it reads from frameTarget_.
void Renderer::targetOutput() {
  const bool direct = surface_ || fullRedraw_ || !frameTarget_.target;
  SDL_SetRenderTarget(renderer_, direct ? nullptr : frameTarget_.target);
  // Switching to a target texture resets SDL's clip rectangle, so the clip has to be set again
  // whenever drawing comes back from a layer or the scratch texture.
  if (clip_) {
    const SDL_Rect area{clip_->x0, clip_->y0, clip_->width(), clip_->height()};
    SDL_RenderSetClipRect(renderer_, &area);
  }
}

// Repaints the damage from the background up. The whole tree is walked either way; with an area,
// the clip protects the pixels around it and culled drops the draws that miss it.
void Renderer::paint(const DisplayObject& root, const ContentMapping& map, SDL_Color background,
                     const Damage& damage) {
  // Without blending the background replaces the old pixels even where it is translucent; blended,
  // the last frame would show through.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
  if (damage.kind == Damage::Kind::Area) {
    clip_ = damage.area.intersection(outputBox_);
    const SDL_Rect area{clip_->x0, clip_->y0, clip_->width(), clip_->height()};
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_RenderFillRect(renderer_, &area);  // clearing ignores the clip
  } else {
    SDL_RenderClear(renderer_);
  }
  if (root.visible && root.alpha > 0) root.draw(*this, root.localTransform(), root.alpha);
  // Painted after the tree, to cover what it drew there, and while the clip is still on.
  if (keepAspect_) coverBars(map, background);
  if (clip_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
  }
}

// Stretches the whole picture into a scratch texture without a clip, then copies that pixel for
// pixel under the clip. Where the clip cuts therefore has no influence on which source pixels are
// picked, and a partly repainted picture matches the part left standing.
void Renderer::copyStretched(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dst) {
  // Where the software renderer puts a copy: the destination truncated to whole pixels.
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
  const SDL_Rect whole{0, 0, at.w, at.h};
  int capacityW = 0, capacityH = 0;
  if (scratch_.target) SDL_QueryTexture(scratch_.target, nullptr, nullptr, &capacityW, &capacityH);
  // The scratch texture only grows, on each axis by itself: a need of 200 by 50 with 100 by 80 at
  // hand makes one of 200 by 80.
  if (capacityW < at.w || capacityH < at.h) {
    SDL_DestroyTexture(scratch_.target);
    scratch_.target = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET,
                                        std::max(at.w, capacityW), std::max(at.h, capacityH));
  }
  // Blend mode, opacity and tint are read here, kept out of the stretch, and applied once in the
  // second copy.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 alpha = 255, r = 255, g = 255, b = 255;
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_GetTextureAlphaMod(texture, &alpha);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  if (!scratch_.target || SDL_SetRenderTarget(renderer_, scratch_.target) != 0) {
    incomplete_ = true;
    return;
  }
  // Copying without blending overwrites what an earlier use left in the scratch texture, so it
  // needs no clearing. The neutral settings may stay on the picture's texture, as drawBitmap and
  // copyStraight set them anew before drawing with it.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_RenderCopy(renderer_, texture, &source, &whole);
  targetOutput();  // back to the output, and its clip
  SDL_SetTextureBlendMode(scratch_.target, mode);
  SDL_SetTextureAlphaMod(scratch_.target, alpha);
  SDL_SetTextureColorMod(scratch_.target, r, g, b);
  SDL_RenderCopy(renderer_, scratch_.target, &whole, &at);
}

// Only draws at the top level are skipped. Inside a mask the boxes are relative to the layer while
// the clip is in output pixels, and the layer's result is kept for later frames, which may show
// another part of it.
bool Renderer::culled(const PixelBox& box) const {
  return clip_ && depth_ == 0 && !box.intersects(*clip_);
}

void Renderer::coverBars(const ContentMapping& map, SDL_Color background) {
  // What was drawn beyond the content's edges (popups sliding in) stays off the bars.
  const Point topLeft = map.toPixels({0, 0});
  const Point bottomRight = map.toPixels({map.content.width, map.content.height});
  // Rounded outwards from the content, so that a pixel it covers partly is not painted over: edges
  // at 240.5 and 1679.5 leave the pixels from 240 up to 1680 uncovered.
  const int left = static_cast<int>(std::floor(topLeft.x));
  const int top = static_cast<int>(std::floor(topLeft.y));
  const int right = static_cast<int>(std::ceil(bottomRight.x));
  const int bottom = static_cast<int>(std::ceil(bottomRight.y));
  const SDL_Point out = outputSize();
  const SDL_Rect bars[] = {{0, 0, left, out.y},
                           {right, 0, out.x - right, out.y},
                           {0, 0, out.x, top},
                           {0, bottom, out.x, out.y - bottom}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
  for (const SDL_Rect& bar : bars) {
    // Where the content fills an axis, the bars of that axis have no size and are skipped.
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
}

// Shows what drawFrame has drawn since the last call. Returns false when there is nothing to show,
// which includes the offscreen case, where the surface is the result.
bool Renderer::present() {
  if (surface_ || unshown_.kind == Damage::Kind::None) return false;
  // Takes the pending damage and empties it in one step, so a second call without a new frame does
  // nothing.
  const Damage shown = std::exchange(unshown_, Damage{});
  if (frameTarget_.target && !fullRedraw_) {
    // The frame texture is about to be read, so it can no longer be the target. Viewport and clip
    // are lifted because a leftover one would cut the copy.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (shown.kind == Damage::Kind::Area && showPart(shown.area)) return true;
    // A swap shows the whole back buffer, so the whole frame is copied even when only a box
    // changed or showPart has already put its box there.
    SDL_RenderCopy(renderer_, frameTarget_.target, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  return true;
}

// Tries to show a box without a swap. On false nothing is lost: present goes on with the whole
// frame.
bool Renderer::showPart(const PixelBox& area) {
  if (!partial_) return false;
  const PixelBox box = area.intersection(outputBox_);
  // A large change is shown by a swap, which the driver may time to the screen's refresh.
  const long pixels = static_cast<long>(box.width()) * box.height();
  // The limit is a quarter of the output: of 1920 by 1080 pixels that is 518400, so a box of 720
  // by 720 is still shown by itself and anything larger is not.
  if (box.empty() || pixels > static_cast<long>(outputBox_.width()) * outputBox_.height() / 4) {
    return false;
  }
  const SDL_Rect rect{box.x0, box.y0, box.width(), box.height()};
  SDL_RenderCopy(renderer_, frameTarget_.target, &rect, &rect);
  // The copy into the back buffer must have been carried out before show reads that buffer outside
  // SDL's queue.
  SDL_RenderFlush(renderer_);
  if (!partial_->show(box, outputBox_.height())) return false;
  ++partsShown_;
  return true;
}

// Reads the pixels back into a new surface the caller owns, or returns null when that fails.
SurfacePtr Renderer::capture() {
  const SDL_Point size = outputSize();
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, kFormat));
  if (!shot) return nullptr;
  // The back buffer cannot be relied on after a swap, so the kept frame is copied into it again
  // before reading.
  if (frameTarget_.target && !fullRedraw_) {
    // What the window shows: the frame as copied to it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frameTarget_.target, nullptr, nullptr);
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, kFormat, shot->pixels, shot->pitch) != 0) {
    warn(std::string("render: cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  for (int y = 0; y < shot->h; ++y) {  // a frame on screen has no transparency
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(shot->pixels) +
                                                 y * shot->pitch);
    for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
  }
  return shot;
}

// Returns the cached texture of a bitmap, uploading it when it is missing or out of date. The
// cache owns the texture, so callers must not destroy it; null means it could not be made, and the
// frame is marked incomplete.
SDL_Texture* Renderer::textureFor(const std::shared_ptr<const Bitmap>& bitmap, bool premultiplied) {
  // The two forms of one bitmap get keys of their own and can be cached side by side: id 7 uses 14
  // for straight colours and 15 for premultiplied ones.
  const std::uint64_t key = bitmap->id() * 2 + (premultiplied ? 1 : 0);
  const std::int64_t now = loop().clock().millis();
  if (auto it = textures_.find(key); it != textures_.end()) {
    if (it->second.version == bitmap->version()) {
      it->second.lastDrawnMs = now;
      it->second.lastFrame = frame_;
      return it->second.texture;
    }
    SDL_DestroyTexture(it->second.texture);  // drawn into since: upload it again
    // What was added at the upload comes off both totals again, by the size stored in the entry,
    // as the bitmap may have changed since.
    textureBytes_ -= it->second.bytes;
    device().setTextureMemory(device().textureMemory() - it->second.bytes);
    textures_.erase(it);
  }
  const SDL_Surface* pixels = bitmap->surface();
  if (!pixels) {
    warn("render: the pixels of a picture could not be decoded again");
    incomplete_ = true;
    return nullptr;
  }
  const int width = pixels->w + 2 * kBorder, height = pixels->h + 2 * kBorder;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture || !uploadBordered(texture, *pixels, premultiplied)) {
    warn(std::string("render: cannot upload a texture: ") + SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    incomplete_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Only after a successful upload, since on failure the pixels are needed for the next attempt.
  bitmap->releasePixels();  // the texture holds them now; a picture's file can give them again
  // Four bytes a pixel, border included: a picture of 100 by 50 counts as 102 * 4 * 52 = 21216
  // bytes.
  const std::int64_t bytes = std::int64_t{width} * 4 * height;
  textures_.emplace(key, TextureEntry{bitmap, bitmap->version(), texture, bytes, now, frame_});
  ++uploads_;
  textureBytes_ += bytes;
  device().setTextureMemory(device().textureMemory() + bytes);
  return texture;
}

// Tells when the next idle texture falls due, so that a caller can arrange a frame for it: the
// sweep runs within drawFrame. Empty when no texture is waiting.
std::optional<std::int64_t> Renderer::nextTextureReleaseMs() const {
  std::optional<std::int64_t> next;
  const std::uint64_t last = frame_ - 1;  // the frame drawn last
  for (const auto& [key, entry] : textures_) {
    // Textures of the last frame are still showing, and the next frame renews their time. Before
    // the first frame, frame_ - 1 wraps around, so that case is tested by itself.
    if (frame_ == 0 || entry.lastFrame == last) continue;  // on screen
    // The extra millisecond matches the sweep, which still keeps a texture whose age equals the
    // limit: drawn at 5000 with a limit of 1000, it can go at 6001.
    const std::int64_t at = entry.lastDrawnMs + kIdleTextureMs + 1;
    next = next ? std::min(*next, at) : at;
  }
  return next;
}

// Drops textures whose bitmap no longer exists and those not drawn for longer than the idle time.
// It runs after keepListed has renewed the times, so what the current frame shows is not taken for
// idle.
void Renderer::dropDeadTextures() {
  const std::int64_t now = loop().clock().millis();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.bitmap.expired() && now - it->second.lastDrawnMs <= kIdleTextureMs) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    textureBytes_ -= it->second.bytes;
    device().setTextureMemory(device().textureMemory() - it->second.bytes);
    it = textures_.erase(it);
  }
}

// Maps the box's corners to target pixels and picks the cheapest way to draw their shape: an
// upright copy, a rotated copy, or two triangles when the corners are not square.
void Renderer::drawBitmap(const std::shared_ptr<const Bitmap>& bitmap, const PixelRect& source,
                          const Bounds& box, const Affine& toContent, double alpha,
                          BlendMode blend) {
  // Rounded to a byte first, so an opacity below about 0.002 counts as invisible and uploads
  // nothing.
  const std::uint8_t a = byte(alpha);
  if (!bitmap || a == 0 || source.width <= 0 || source.height <= 0) return;
  const bool multiply = blend == BlendMode::Multiply;
  const Affine m = toPixels_ * toContent;
  // Tested with the border included, because a turned picture draws beyond its box. It comes
  // before textureFor, so a picture outside the clip is not uploaded.
  if (clip_ && culled(pixelReach(borderedCorners(box, source), m, outputBox_))) return;
  SDL_Texture* texture = textureFor(bitmap, multiply);
  if (!texture) return;
  // Premultiplied colours must fade with the opacity too.
  const std::uint8_t tint = multiply ? a : 255;
  // For multiply at an opacity of 128, the colours are scaled by 128 / 255 along with the alpha;
  // the other modes leave them alone.
  SDL_SetTextureColorMod(texture, tint, tint, tint);
  Placement at{m.apply({box.xMin, box.yMin}),
               m.apply({box.xMax, box.yMin}),
               m.apply({box.xMin, box.yMax}),
               0,
               0,
               0,
               0,
               0,
               0};
  // u runs along the box's top edge and v down its left edge, in pixels. Their lengths are the
  // drawn width and height, and their directions hold any turn, mirroring or skew.
  at.ux = at.p1.x - at.p0.x;
  at.uy = at.p1.y - at.p0.y;
  at.vx = at.p3.x - at.p0.x;
  at.vy = at.p3.y - at.p0.y;
  at.w = std::hypot(at.ux, at.uy);
  at.h = std::hypot(at.vx, at.vy);
  // A box squeezed to a line or a point shows nothing, and has no direction to take an angle from.
  if (at.w < 1e-6 || at.h < 1e-6) return;
  // The picture starts one pixel into its texture, so source (0, 0) is read from (1, 1).
  const SDL_Rect src{source.x + kBorder, source.y + kBorder, source.width, source.height};
  const bool straight = std::abs(at.uy) < 1e-6 && std::abs(at.vx) < 1e-6;
  SDL_BlendMode mode = sdlBlend(blend);
  // A plain copy is much cheaper than blending, and an opaque picture looks the same either way.
  if (straight && bitmap->opaque() && a == 255 && blend == BlendMode::Normal) {
    mode = SDL_BLENDMODE_NONE;
  }
  SDL_SetTextureBlendMode(texture, mode);
  if (straight) {
    copyStraight(texture, src, at, a);
  } else if (std::abs(at.ux * at.vx + at.uy * at.vy) < 1e-6 * at.w * at.h) {
    copyTurned(texture, *bitmap, source, at, a);
  } else {
    drawSkewed(texture, *bitmap, src, at, m.apply({box.xMax, box.yMax}), a, tint);
  }
}

void Renderer::copyStraight(SDL_Texture* texture, const SDL_Rect& source, const Placement& at,
                            std::uint8_t alpha) {
  SDL_SetTextureAlphaMod(texture, alpha);
  // A mirrored box has its first corner on the right or at the bottom, so the smaller coordinate
  // is taken and the mirroring left to the flip: corners at x = 300 and 200 give x = 200, a width
  // of 100 and a horizontal flip.
  const SDL_FRect dst{static_cast<float>(std::min(at.p0.x, at.p1.x)),
                      static_cast<float>(std::min(at.p0.y, at.p3.y)), static_cast<float>(at.w),
                      static_cast<float>(at.h)};
  const int flip = (at.ux < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.vy < 0 ? SDL_FLIP_VERTICAL : 0);
  // Compared after dropping the fraction, as copyStretched sizes its copy: a picture 100 wide
  // drawn at 100.6 does not count as stretched.
  const bool stretched = static_cast<int>(dst.w) != source.w || static_cast<int>(dst.h) != source.h;
  // The detour is for the software renderer alone, and for a picture at the top level that the
  // clip really cuts; others are copied directly.
  const bool cut = softwareClip_ && clip_ && depth_ == 0 &&
                   (dst.x < clip_->x0 || dst.y < clip_->y0 || dst.x + dst.w > clip_->x1 ||
                    dst.y + dst.h > clip_->y1);
  if (flip == 0 && stretched && cut) {
    copyStretched(texture, source, dst);
  } else if (flip == 0) {
    SDL_RenderCopyF(renderer_, texture, &source, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, texture, &source, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void Renderer::copyTurned(SDL_Texture* texture, const Bitmap& bitmap, const PixelRect& source,
                          const Placement& at, std::uint8_t alpha) {
  // Turned (and perhaps mirrored) but not skewed: a rotated copy about the box's centre.
  SDL_SetTextureAlphaMod(texture, alpha);
  // Half of each edge from the first corner is the box's centre. SDL turns a copy about the middle
  // of its destination, so that rectangle is laid unturned around this point.
  const double cx = at.p0.x + (at.ux + at.vx) / 2, cy = at.p0.y + (at.uy + at.vy) / 2;
  // A whole picture is drawn with its border, so that its edges fade out.
  const bool whole = source.x == 0 && source.y == 0 && source.width == bitmap.width() &&
                     source.height == bitmap.height();
  // The destination grows in proportion to the source, which keeps the picture itself at its size:
  // 100 pixels drawn 200 wide become 102 drawn 204 wide. A part of a picture gets no border, since
  // its neighbours there are other pixels of the picture.
  const double bw = whole ? at.w * (source.width + 2 * kBorder) / source.width : at.w;
  const double bh = whole ? at.h * (source.height + 2 * kBorder) / source.height : at.h;
  const SDL_Rect framed =
      whole ? SDL_Rect{0, 0, source.width + 2 * kBorder, source.height + 2 * kBorder}
            : SDL_Rect{source.x + kBorder, source.y + kBorder, source.width, source.height};
  const SDL_FRect dst{static_cast<float>(cx - bw / 2), static_cast<float>(cy - bh / 2),
                      static_cast<float>(bw), static_cast<float>(bh)};
  // Degrees clockwise on screen, as SDL wants them with y pointing down: a top edge running
  // straight down gives 90.
  const double angle = std::atan2(at.uy, at.ux) * 180 / M_PI;
  // A negative cross product means that the left edge lies on the other side of the top edge than
  // a pure turn would put it. The angle comes from the top edge, so flipping vertically corrects
  // the left edge alone.
  const bool mirrored = at.ux * at.vy - at.uy * at.vx < 0;
  SDL_RenderCopyExF(renderer_, texture, &framed, &dst, angle, nullptr,
                    mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::drawSkewed(SDL_Texture* texture, const Bitmap& bitmap, const SDL_Rect& source,
                          const Placement& at, Point p2, std::uint8_t alpha, std::uint8_t tint) {
  // Skewed by non-uniform scales under a rotation: two textured triangles.
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  const float tw = static_cast<float>(bitmap.width() + 2 * kBorder);
  const float th = static_cast<float>(bitmap.height() + 2 * kBorder);
  // Texture coordinates run from 0 to 1 over the bordered texture, and the source is already
  // shifted by the border: a whole picture 100 wide spans 1/102 to 101/102.
  const float s0 = static_cast<float>(source.x) / tw;
  const float s1 = static_cast<float>(source.x + source.w) / tw;
  const float t0 = static_cast<float>(source.y) / th;
  const float t1 = static_cast<float>(source.y + source.h) / th;
  const SDL_Color vertexColor{tint, tint, tint, alpha};
  auto vertex = [&](Point p, float s, float t) {
    return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, vertexColor, {s, t}};
  };
  const SDL_Vertex quad[4] = {vertex(at.p0, s0, t0), vertex(at.p1, s1, t0), vertex(p2, s1, t1),
                              vertex(at.p3, s0, t1)};
  // The box is split along the diagonal from p0 to p2, whose two vertices both triangles share.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, quad, 4, indices, 6);
}

// Takes three points for a triangle. They are moved to pixels here and drawn in one call from a
// buffer that is reused between draws.
void Renderer::fillTriangles(std::span<const Point> points, const Affine& toContent, Color color,
                             BlendMode blend) {
  const SDL_Color c = sdlColor(color);
  if (c.a == 0 || points.size() < 3) return;
  const Affine m = toPixels_ * toContent;
  if (clip_ && culled(pixelReach(points, m, outputBox_))) return;
  vertices_.clear();
  // Points left over after the last full triangle are ignored: of 8 points, 6 are drawn.
  for (const Point& p : points.first(points.size() / 3 * 3)) {
    const Point q = m.apply(p);
    vertices_.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)}, c, {0, 0}});
  }
  // Geometry without a texture blends by the renderer's draw mode, so that is the one to set.
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     nullptr, 0);
}

// Like fillTriangles, but with an opacity for each point, which SDL blends across the triangle;
// points of coverage 0 next to points of 1 give a soft edge.
void Renderer::fillShaded(std::span<const Point> points, std::span<const float> coverage,
                          const Affine& toContent, Color color, BlendMode blend) {
  const SDL_Color c = sdlColor(color);
  // Only whole triangles that have both points and coverage are drawn: 9 points with 7 coverages
  // make 6.
  const std::size_t n = std::min(points.size(), coverage.size()) / 3 * 3;
  if (c.a == 0 || n == 0) return;
  const Affine m = toPixels_ * toContent;
  if (clip_ && culled(pixelReach(points.first(n), m, outputBox_))) return;
  vertices_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const Point q = m.apply(points[i]);
    SDL_Color shaded = c;
    // The coverage scales the colour's own opacity: 200 at a coverage of 0.5 becomes 100.
    shaded.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(coverage[i], 0.0f, 1.0f)));
    vertices_.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)}, shaded, {0, 0}});
  }
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     nullptr, 0);
}

// Two opposite corners describe the result only while the box stays upright, so a turned or skewed
// one goes to the general version in Canvas.
void Renderer::fillBox(const Bounds& box, const Affine& toContent, Color color, BlendMode blend) {
  const Affine m = toPixels_ * toContent;
  if (!axisAligned(m)) {
    Canvas::fillBox(box, toContent, color, blend);
    return;
  }
  const SDL_Color c = sdlColor(color);
  if (c.a == 0) return;
  const Point a = m.apply({box.xMin, box.yMin}), b = m.apply({box.xMax, box.yMax});
  const Point ends[2] = {a, b};
  // The corners are in pixels already, hence the empty transform.
  if (clip_ && culled(pixelReach(ends, Affine{}, outputBox_))) return;
  const SDL_FRect rect{
      static_cast<float>(std::min(a.x, b.x)), static_cast<float>(std::min(a.y, b.y)),
      static_cast<float>(std::abs(b.x - a.x)), static_cast<float>(std::abs(b.y - a.y))};
  // An opaque normal fill replaces what is below it, so it is drawn without the cost of blending.
  SDL_SetRenderDrawBlendMode(
      renderer_, c.a == 255 && blend == BlendMode::Normal ? SDL_BLENDMODE_NONE : sdlBlend(blend));
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

// Keeps one layer for each depth of nesting, because a mask inside another draws while the outer
// layer is still unfinished. A deeper mask can resize the list and move its entries, so the
// returned pointer must not be used once nested content has drawn.
Renderer::Layer* Renderer::layerFor(int width, int height) {
  if (layers_.size() <= depth_) layers_.resize(depth_ + 1);
  Layer& layer = layers_[depth_];
  int capacityW = 0, capacityH = 0;
  if (layer.target) SDL_QueryTexture(layer.target, nullptr, nullptr, &capacityW, &capacityH);
  // Layers grow and do not shrink; a smaller mask uses the top left part of a larger texture.
  if (capacityW < width || capacityH < height) {
    SDL_DestroyTexture(layer.target);
    const int w = std::max(width, capacityW), h = std::max(height, capacityH);
    layer.target = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer.target) {
      warn(std::string("render: cannot make a mask layer: ") + SDL_GetError());
      layer = {};
      return nullptr;
    }
  }
  layer.width = width;
  layer.height = height;
  return &layer;
}

// Draws the content into a layer as large as the mask's reach, cuts it by the mask and copies the
// result to the current target. Transform, target stack and depth are changed for the content and
// put back right after it, so masks can nest.
void Renderer::drawMasked(const MaskLayer& mask, const Content& content) {
  if (!mask.image) {
    content(*this);
    return;
  }
  const Affine outer = toPixels_;
  const Affine maskToPixels = outer * mask.imageToContent;
  // Only the part of the output under the mask picture can show anything.
  const auto pixelsToMask = maskToPixels.inverse();
  // A mask flattened to a line or a point has no inverse and covers nothing. Nothing is drawn, and
  // the frame still counts as complete.
  if (!pixelsToMask) return;
  const auto area = maskArea(maskToPixels, *mask.image, targetSize());
  if (!area || culled(*area)) return;
  const int x0 = area->x0, y0 = area->y0, w = area->width(), h = area->height();
  const SDL_Rect rect{0, 0, w, h};
  const SDL_Rect dst{x0, y0, w, h};

  // What the content draws, relative to the layer: when nothing in it changed since a frame
  // that kept its result, that result is drawn again without drawing, reading or uploading.
  const std::uint64_t key = maskedContentKey(mask, outer, *area, pixelsPerUnit(), content);
  auto kept = std::find_if(maskResults_.begin(), maskResults_.end(),
                           [key](const MaskResult& r) { return r.key == key; });
  if (kept != maskResults_.end()) {
    // Renews the result, as otherwise the sweep at the end of this frame would drop it.
    kept->lastFrame = frame_;
    SDL_RenderCopy(renderer_, kept->texture, &rect, &dst);
    return;
  }

  // On the GPU the content is drawn straight into the texture kept as the result; on the CPU
  // into a layer that is read back.
  Layer* layer = gpuMasks_ ? nullptr : layerFor(w, h);
  SDL_Texture* drawn = gpuMasks_
                           ? SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h)
                           : (layer ? layer->target : nullptr);
  if (!drawn || SDL_SetRenderTarget(renderer_, drawn) != 0) {
    // Only the GPU's texture was made here; the CPU's belongs to its layer, which is used again.
    if (gpuMasks_) SDL_DestroyTexture(drawn);
    incomplete_ = true;
    targetBack();
    return;
  }
  // A reused layer still holds the previous mask's pixels, so it is cleared to full transparency
  // without blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Moves the area's top left corner to the layer's origin: with the area starting at x = 50, what
  // belongs on pixel 60 is drawn at 10.
  toPixels_ = Affine::translate(-x0, -y0) * outer;
  // The entry lets a mask within the content find its way back to this layer through targetBack,
  // and its size through targetSize. The raised depth gives that mask a layer of its own and turns
  // culling off.
  targets_.push_back({drawn, w, h});
  ++depth_;
  content(*this);
  --depth_;
  targets_.pop_back();
  toPixels_ = outer;

  SDL_Texture* result = drawn;
  if (gpuMasks_) {
    if (!maskWithBlending(drawn, mask, Affine::translate(-x0, -y0) * maskToPixels, w, h)) {
      SDL_DestroyTexture(drawn);
      result = nullptr;
    }
  } else {
    result = maskOnCpu(drawn, mask, *pixelsToMask, *area);
  }
  // The result is drawn to whatever surrounds this mask, so the target is restored first, on
  // failure too, or later draws would land in the layer.
  targetBack();
  if (!result) {
    incomplete_ = true;
    return;
  }
  // From here on the kept list owns the texture.
  maskResults_.push_back({key, result, frame_});
  SDL_RenderCopy(renderer_, result, &rect, &dst);
}

// Reads the layer back, applies the mask in memory and uploads the outcome. It needs a texture of
// its own, as the layer is drawn over by the next mask of the same depth while the result is kept
// for later frames.
SDL_Texture* Renderer::maskOnCpu(SDL_Texture* drawn, const MaskLayer& mask,
                                 const Affine& pixelsToMask, const PixelBox& area) {
  const int w = area.width(), h = area.height();
  const SDL_Rect rect{0, 0, w, h};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  // Reading pixels works on the current render target, so the layer has to be it.
  SDL_SetRenderTarget(renderer_, drawn);
  if (SDL_RenderReadPixels(renderer_, &rect, kFormat, pixels.data(), w * 4) != 0) return nullptr;
  SDL_Texture* result = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!result) return nullptr;
  applyMask(pixels, w, h, area.x0, area.y0, maskCoverage(*mask.image), pixelsToMask);
  SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(result, nullptr, pixels.data(), w * 4);
  return result;
}

// Multiplies the layer, which must still be the render target, by the mask's coverage drawn as
// geometry. All of the layer has to be reached: pixels the geometry misses would stay unmasked.
// Returns false when it cannot, and the caller then discards the layer.
bool Renderer::maskWithBlending(SDL_Texture* drawn, const MaskLayer& mask,
                                const Affine& maskToLayer, int w, int h) {
  SDL_Texture* cover = coverageTexture(mask.image);
  const auto layerToMask = maskToLayer.inverse();
  if (!cover || !layerToMask) return false;
  // The layer (the render target still) is multiplied by the coverage, colours and opacity
  // alike, so that it stays premultiplied: over the mask picture and its transparent border...
  const float tw = static_cast<float>(mask.image->width() + 2 * kBorder);
  const float th = static_cast<float>(mask.image->height() + 2 * kBorder);
  auto vertex = [&](Point at, float s, float t) {
    const Point p = maskToLayer.apply(at);
    return SDL_Vertex{
        {static_cast<float>(p.x), static_cast<float>(p.y)}, {255, 255, 255, 255}, {s, t}};
  };
  // The corners of the mask with its border, in mask pixels: a mask 100 wide runs from -1 to 101.
  const Point corners[4] = {{-kBorder, -kBorder},
                            {tw - kBorder, -kBorder},
                            {tw - kBorder, th - kBorder},
                            {-kBorder, th - kBorder}};
  std::vector<SDL_Vertex> vertices = {vertex(corners[0], 0, 0), vertex(corners[1], 1, 0),
                                      vertex(corners[2], 1, 1), vertex(corners[3], 0, 1)};
  std::vector<int> indices = {0, 1, 2, 0, 2, 3};
  // ...and beyond each of its edges (the part of the layer outside a turned mask): the middle
  // of a border pixel, which covers nothing, so the same texture draws it.
  const float s0 = 0.5f / tw, t0 = 0.5f / th;
  double far = tw + th;  // in mask pixels, past the layer's farthest corner
  for (const Point c :
       {Point{0, 0}, Point{1.0 * w, 0}, Point{1.0 * w, 1.0 * h}, Point{0, 1.0 * h}}) {
    const Point m = layerToMask->apply(c);
    // Taken from the layer's corners as seen from the mask, and doubled, so the strips reach past
    // the layer at any turn or scale.
    far = std::max(far, 2 * (std::hypot(m.x, m.y) + tw + th));
  }
  for (int i = 0; i < 4; ++i) {
    const Point a = corners[i], b = corners[(i + 1) % 4];
    const double ex = (b.x - a.x) / std::hypot(b.x - a.x, b.y - a.y);
    const double ey = (b.y - a.y) / std::hypot(b.x - a.x, b.y - a.y);
    // On the top edge, running right, the direction is (1, 0) and this gives (0, -far), which
    // points up and out of the picture.
    const Point out{ey * far, -ex * far};  // the corners run clockwise on the picture
    const Point along{ex * far, ey * far};
    const int first = static_cast<int>(vertices.size());
    // Each strip is also lengthened past both ends of its edge, so that none of the corner regions
    // stays open. The strips overlap there, which does no harm: multiplying by zero twice is still
    // zero.
    for (const Point p : {Point{a.x - along.x, a.y - along.y}, Point{b.x + along.x, b.y + along.y},
                          Point{b.x + along.x + out.x, b.y + along.y + out.y},
                          Point{a.x - along.x + out.x, a.y - along.y + out.y}}) {
      vertices.push_back(vertex(p, s0, t0));
    }
    // The six indices count from the strip's own first vertex.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
  }
  SDL_SetTextureBlendMode(cover, timesCoverage());
  if (SDL_RenderGeometry(renderer_, cover, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size())) != 0) {
    return false;
  }
  // The layer's colours are multiplied by their opacity already, so from now on it must be drawn
  // with this mode, also when it is reused in later frames.
  SDL_SetTextureBlendMode(drawn, premultipliedOver());
  return true;
}

// Keeps the mask's coverage as the alpha of a white texture, and uploads it again when the
// bitmap's version has changed.
SDL_Texture* Renderer::coverageTexture(const std::shared_ptr<const Bitmap>& mask) {
  if (auto it = coverages_.find(mask->id()); it != coverages_.end()) {
    if (it->second.version == mask->version()) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    coverages_.erase(it);
  }
  const MaskCoverage& coverage = maskCoverage(*mask);
  const int tw = coverage.width + 2 * kBorder, th = coverage.height + 2 * kBorder;
  // Starts as white without opacity, so the border covers nothing and the mask's edges fade out
  // when sampled between pixels. Inside, a coverage of 200 becomes 0xC8FFFFFF.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(tw) * th, 0x00FFFFFFu);
  for (int y = 0; y < coverage.height; ++y) {
    const std::uint8_t* in = coverage.values.data() + static_cast<std::size_t>(y) * coverage.width;
    std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y + kBorder) * tw + kBorder;
    std::transform(in, in + coverage.width, out,
                   [](std::uint8_t v) { return (std::uint32_t{v} << 24) | 0x00FFFFFFu; });
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, tw, th);
  if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), tw * 4) != 0) {
    warn(std::string("render: cannot upload a mask: ") + SDL_GetError());
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // sampled between pixels, as the CPU
  coverages_.emplace(mask->id(), CoverageTexture{mask, mask->version(), texture});
  return texture;
}

// Switches masking to the GPU if the renderer accepts both custom blend modes, tried on a
// one-pixel target, and returns whether it did. An offscreen renderer stays with the CPU.
bool Renderer::maskOnGpu() {
  SDL_Texture* probe =
      surface_ ? nullptr : SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, 1, 1);
  gpuMasks_ = probe && SDL_SetTextureBlendMode(probe, timesCoverage()) == 0 &&
              SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
  SDL_DestroyTexture(probe);
  // The kept results would still match by key, so they are dropped to have them made again by the
  // method now chosen.
  for (auto& kept : maskResults_) SDL_DestroyTexture(kept.texture);  // masked the other way
  maskResults_.clear();
  return gpuMasks_;
}

void Renderer::targetBack() {
  // The output at the top level, else the layer of the mask around this one.
  if (targets_.empty()) {
    targetOutput();
  } else {
    // Layers are drawn without a clip, so unlike the output there is none to set again.
    SDL_SetRenderTarget(renderer_, targets_.back().target);
  }
}

// A result lives only as long as each frame uses it, either by drawing it or by having it in the
// recorded list. Coverage textures stay as long as their mask's bitmap exists, even when it is not
// on screen.
void Renderer::dropUnusedMaskResults() {
  std::erase_if(maskResults_, [this](const MaskResult& kept) {
    if (kept.lastFrame == frame_) return false;
    SDL_DestroyTexture(kept.texture);
    return true;
  });
  std::erase_if(coverages_, [](const auto& entry) {
    if (!entry.second.mask.expired()) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

}  // namespace platform
