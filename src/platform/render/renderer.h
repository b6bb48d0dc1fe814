// Draws display trees with SDL_Renderer. One drawing code serves both backends: a window
// (whatever renderer SDL picks for it) and an offscreen ARGB surface drawn by SDL's software
// renderer, which needs no display (tests, headless runs, screenshots).
//
// The content area is stretched to the output, each axis by its own factor, or (a window) kept
// at its aspect and centred over the backdrop. Bitmaps are uploaded
// once and their textures kept while the bitmap lives, so a frame where nothing changed uploads
// nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/display_config.h"

namespace platform {

class Renderer : public Canvas {
 public:
  // A texture not drawn for this long is released, though its bitmap may live on (the picture
  // cache keeps decoded pictures for a quick return): texture memory follows what is on screen,
  // not what was ever shown.
  static constexpr std::int64_t kIdleTextureMs = 2000;

  // An offscreen surface of `width` × `height` pixels; nothing when SDL cannot make one.
  static std::unique_ptr<Renderer> offscreen(int width, int height);
  // A renderer for a window (not owned; it must outlive the renderer); nothing on failure.
  static std::unique_ptr<Renderer> forWindow(SDL_Window* window, bool vsync = true);

  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The logical content area the tree is laid out in (by default the output size).
  void setContentSize(Size content) { content_ = content; }
  Size contentSize() const;
  // Keeps the content's aspect: as large as fits, centred, the rest of the output in the
  // background colour.
  void setKeepAspect(bool keep) { keepAspect_ = keep; }
  // How content units land on the output now.
  ContentMapping mapping() const;
  // The output in pixels, read afresh (windows are resized).
  SDL_Point outputSize() const;
  // Output pixels per content unit on each axis.
  double scaleX() const;
  double scaleY() const;
  // Maps an output pixel position to content coordinates.
  Point outputToContent(Point pixel) const;
  // Maps a position in window units (mouse events; on HiDPI screens a unit is several pixels)
  // to content coordinates. For offscreen surfaces window units are pixels.
  Point windowToContent(Point position) const;

  // Clears the output to `background` and draws the tree under `root` (nothing when invisible).
  void drawFrame(const DisplayObject& root, Color background = {0, 0, 0, 1});
  // Shows the drawn frame in the window (nothing for offscreen surfaces). Capture before this.
  void present();
  // The pixels of the frame drawn last, as opaque ARGB; nothing when they cannot be read.
  SurfacePtr capture();

  // Textures uploaded since creation, and those alive now. Masked groups that did not change
  // are drawn from the result kept from an earlier frame, which uploads nothing either.
  std::uint64_t uploads() const { return uploads_; }
  std::size_t textureCount() const { return textures_.size(); }

  SDL_Renderer* sdl() const { return renderer_; }

  // Canvas
  double pixelsPerUnit() const override;
  void drawBitmap(const std::shared_ptr<const Bitmap>& bitmap, const PixelRect& source,
                  const Bounds& box, const Affine& toContent, double alpha,
                  BlendMode blend) override;
  void fillTriangles(std::span<const Point> points, const Affine& toContent, Color color,
                     BlendMode blend) override;
  void fillShaded(std::span<const Point> points, std::span<const float> coverage,
                  const Affine& toContent, Color color, BlendMode blend) override;
  void fillBox(const Bounds& box, const Affine& toContent, Color color, BlendMode blend) override;
  void drawMasked(const MaskLayer& mask, const std::function<void()>& content) override;

 private:
  struct TextureEntry {
    std::weak_ptr<const Bitmap> bitmap;
    SDL_Texture* texture = nullptr;
    std::int64_t bytes = 0;
    std::int64_t lastDrawnMs = 0;  // on the loop's clock
  };
  // The render target of one depth of nested masks.
  struct Layer {
    SDL_Texture* target = nullptr;
    int width = 0;
    int height = 0;
  };
  // A masked picture kept while the frames keep drawing it unchanged.
  struct MaskResult {
    std::uint64_t key = 0;  // what was drawn under which mask
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };

  Renderer(SDL_Renderer* renderer, SurfacePtr surface);
  // The texture of a bitmap, uploaded on first use; `premultiplied` for multiply blending.
  SDL_Texture* textureFor(const std::shared_ptr<const Bitmap>& bitmap, bool premultiplied);
  void dropDeadTextures();
  void dropUnusedMaskResults();
  // While hashing, draw calls only fold what they would draw into hash_.
  void fold(const void* data, std::size_t size);
  void fold(const Affine& m);
  Layer* layerFor(int width, int height);
  // Paints the output outside the content's box (keeping the aspect) in the background colour.
  void coverBars(const ContentMapping& map, SDL_Color background);
  // The size of what is drawn into now: the output, or the innermost mask layer.
  SDL_Point targetSize() const;

  SDL_Renderer* renderer_ = nullptr;
  SurfacePtr surface_;  // the offscreen output, when there is no window
  Size content_;
  bool keepAspect_ = false;
  Affine toPixels_;  // content to the pixels of the current target
  std::unordered_map<std::uint64_t, TextureEntry> textures_;
  std::vector<Layer> layers_;
  std::vector<MaskResult> maskResults_;
  std::uint64_t frame_ = 0;
  bool hashing_ = false;
  std::uint64_t hash_ = 0;
  std::size_t depth_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::uint64_t uploads_ = 0;
  std::int64_t textureBytes_ = 0;
};

}  // namespace platform
