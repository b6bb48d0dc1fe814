// Draws display trees with SDL_Renderer. One drawing code serves both backends: a window
// (whatever renderer SDL picks for it) and an offscreen ARGB surface drawn by SDL's software
// renderer, which needs no display (tests, headless runs, screenshots).
//
// The content area is stretched to the output, each axis by its own factor, or (a window) kept
// at its aspect and centred over the backdrop. Bitmaps are uploaded once and their textures kept
// while the bitmap lives, so a frame where nothing changed uploads nothing.
//
// A frame is listed first (draw_list.h) and drawn only where its draws differ from the previous
// frame's (damage.h): a key press redraws the key and the cell, and a frame where nothing changed
// draws nothing. An offscreen surface keeps its pixels from one frame to the next; a window's
// buffer is undefined once shown, so a window draws into a texture of its own size that keeps
// them, and shows a frame by copying that texture to the window (only a frame that changed):
// where the GL driver can show part of a window (partial_present.h), a frame that changed in a
// small area copies and shows that area alone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/display_config.h"
#include "platform/render/damage.h"
#include "platform/render/draw_list.h"
#include "platform/render/partial_present.h"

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

  // Draws the tree under `root` (nothing when invisible) over `background`, only where the
  // frame differs from the previous one.
  void drawFrame(const DisplayObject& root, Color background = {0, 0, 0, 1});
  // Every frame redrawn whole, straight onto the output (what damage-drawn frames are checked
  // against).
  void setFullRedraw(bool full) {
    fullRedraw_ = full;
    damage_.forget();  // the frame texture missed what was drawn straight onto the window
  }
  // The next frame is drawn whole and shown (a window's pixels were lost or exposed).
  void invalidate() { damage_.forget(); }
  // What the last frame redrew.
  const Damage& lastDamage() const { return lastDamage_; }
  // Shows the drawn frame in the window, when it changed since the frame shown last: gives
  // whether it showed one (nothing for offscreen surfaces). Capture before this.
  bool present();
  // Whether a window's small changes are shown by themselves (partial_present.h), and how many
  // frames were shown so since creation.
  bool showsParts() const { return partial_.has_value(); }
  std::uint64_t partsShown() const { return partsShown_; }
  // The pixels of the frame drawn last, as opaque ARGB (in a window, as copied to it); nothing
  // when they cannot be read.
  SurfacePtr capture();

  // Textures uploaded since creation, and those alive now. Masked groups that did not change
  // are drawn from the result kept from an earlier frame, which uploads nothing either.
  std::uint64_t uploads() const { return uploads_; }
  std::size_t textureCount() const { return textures_.size(); }
  // When a frame would release a texture that the last frame no longer drew (a window at rest
  // draws no frames, so it wakes for it); nothing when every texture is on screen.
  std::optional<std::int64_t> nextTextureReleaseMs() const;

  SDL_Renderer* sdl() const { return renderer_; }

  // Applies masks with blend modes on the GPU instead of reading each masked layer back and
  // masking it on the CPU: where a read-back waits for everything drawn before it (a browser
  // page), that read is most of the frame's time. The pixels differ from the CPU's by rounding
  // only. Gives false (and masks on the CPU) where the renderer has no custom blend modes.
  bool maskOnGpu();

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
  void drawMasked(const MaskLayer& mask, const Content& content) override;

 private:
  struct TextureEntry {
    std::weak_ptr<const Bitmap> bitmap;
    std::uint64_t version = 0;  // of the bitmap's pixels when uploaded
    SDL_Texture* texture = nullptr;
    std::int64_t bytes = 0;
    std::int64_t lastDrawnMs = 0;  // on the loop's clock
    std::uint64_t lastFrame = 0;   // the frame that drew it last
  };
  // The render target of one depth of nested masks.
  struct Layer {
    SDL_Texture* target = nullptr;
    int width = 0;
    int height = 0;
  };
  // What decides whether two frames may differ, besides their draws.
  struct FrameSetting {
    SDL_Point output{0, 0};
    SDL_Color background{0, 0, 0, 0};
    Size content;
    bool keepAspect = false;
    bool operator==(const FrameSetting& o) const {
      return output.x == o.output.x && output.y == o.output.y && background.r == o.background.r &&
             background.g == o.background.g && background.b == o.background.b &&
             background.a == o.background.a && content.width == o.content.width &&
             content.height == o.content.height && keepAspect == o.keepAspect;
    }
  };
  // A masked picture kept while the frames keep drawing it unchanged.
  struct MaskResult {
    std::uint64_t key = 0;  // what was drawn under which mask
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };

  // A picture placed on the output by its top-left, top-right and bottom-left corners.
  struct Placement {
    Point p0, p1, p3;
    double ux, uy, vx, vy;  // the picture's x and y axes on the output
    double w, h;            // their lengths
  };

  Renderer(SDL_Renderer* renderer, SurfacePtr surface);
  // The texture of a bitmap, uploaded on first use; `premultiplied` for multiply blending.
  SDL_Texture* textureFor(const std::shared_ptr<const Bitmap>& bitmap, bool premultiplied);
  // Keeps the textures and masked results a listed frame draws alive, though an unchanged part
  // of it draws nothing.
  void keepListed(const DrawList& list);
  void dropDeadTextures();
  // What the frame must redraw: its damage, or all of it.
  Damage damageOf(const DisplayObject& root, const FrameSetting& setting);
  // Redraws the whole output, or only inside the damage area.
  void paint(const DisplayObject& root, const ContentMapping& map, SDL_Color background,
             const Damage& damage);
  // Makes the frame's output the render target again, with the clip of the area being redrawn.
  void targetOutput();
  // Back to what a masked group draws onto: the output, or the layer of the group around it.
  void targetBack();
  // Shows the frame texture's `area` by itself (partial_present.h), when the driver can and the
  // area is small; false when the whole frame must be shown.
  bool showPart(const PixelBox& area);
  // A window's texture that keeps the frame, the size of the output; nothing when the renderer
  // cannot draw into textures (then every changed frame is drawn whole onto the window).
  SDL_Texture* frameTexture(SDL_Point size);
  // The three ways of drawing a picture: a straight (perhaps flipped) copy, a copy turned about
  // its centre, and two textured triangles for a skewed one.
  void copyStraight(SDL_Texture* texture, const SDL_Rect& source, const Placement& at,
                    std::uint8_t alpha);
  void copyTurned(SDL_Texture* texture, const Bitmap& bitmap, const PixelRect& source,
                  const Placement& at, std::uint8_t alpha);
  void drawSkewed(SDL_Texture* texture, const Bitmap& bitmap, const SDL_Rect& source,
                  const Placement& at, Point p2, std::uint8_t alpha, std::uint8_t tint);
  // A stretched picture that the area being redrawn cuts, on the software renderer: SDL would
  // sample it from the part inside, a little differently from the whole. It is stretched whole into
  // a scratch texture (as SDL itself does where a picture crosses the output's edge) and that
  // copied, clipped.
  void copyStretched(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dst);
  // A draw onto the output that cannot touch the area being redrawn.
  bool culled(const PixelBox& box) const;
  void dropUnusedMaskResults();
  Layer* layerFor(int width, int height);
  // The drawn layer (premultiplied, as drawing into a transparent layer leaves it) multiplied by
  // the mask's coverage: read back and masked on the CPU into a new texture (the result kept), or
  // masked in place on the GPU (maskOnGpu; the layer is the result then). Null or false on failure.
  SDL_Texture* maskOnCpu(SDL_Texture* drawn, const MaskLayer& mask, const Affine& pixelsToMask,
                         const PixelBox& area);
  bool maskWithBlending(SDL_Texture* drawn, const MaskLayer& mask, const Affine& maskToLayer, int w,
                        int h);
  // The mask's coverage as a texture's opacity (white), with a transparent border so that its
  // edges fade as the CPU's sampling does; made once per mask picture.
  SDL_Texture* coverageTexture(const std::shared_ptr<const Bitmap>& mask);
  // Paints the output outside the content's box (keeping the aspect) in the background colour.
  void coverBars(const ContentMapping& map, SDL_Color background);
  // The size of what is drawn into now: the output, or the innermost mask layer.
  SDL_Point targetSize() const;

  SDL_Renderer* renderer_ = nullptr;
  SurfacePtr surface_;           // the offscreen output, when there is no window
  Layer frameTarget_;            // a window's frame
  bool noFrameTexture_ = false;  // the window's renderer cannot keep one
  // SDL's software renderer samples a clipped stretched copy from the part inside the clip;
  // the GPU renderers clip each pixel (a scissor), which leaves the copy as it was.
  bool softwareClip_ = true;
  Size content_;
  bool keepAspect_ = false;
  Affine toPixels_;  // content to the pixels of the current target
  std::unordered_map<std::uint64_t, TextureEntry> textures_;
  std::vector<Layer> layers_;   // the CPU's mask layers, one per depth, kept between frames
  std::vector<Layer> targets_;  // what each depth of nested masks draws into now
  Layer scratch_;               // for copyStretched
  std::vector<MaskResult> maskResults_;
  // A mask picture's coverage texture, while the picture lives.
  struct CoverageTexture {
    std::weak_ptr<const Bitmap> mask;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<std::uint64_t, CoverageTexture> coverages_;
  bool gpuMasks_ = false;
  std::uint64_t frame_ = 0;
  std::size_t depth_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::uint64_t uploads_ = 0;
  std::int64_t textureBytes_ = 0;

  bool fullRedraw_ = false;
  FrameDamage damage_;
  DrawList list_{Affine{}, {}, 1};  // the frame's listing, its storage kept from frame to frame
  FrameSetting previousSetting_;
  bool incomplete_ = false;  // a draw of this frame failed: the next frame starts afresh
  PixelBox outputBox_;
  std::optional<PixelBox> clip_;  // the area being redrawn, when not the whole output
  Damage lastDamage_;
  Damage unshown_;  // what the frames drawn since the last present changed
  std::optional<PartialPresent> partial_;
  std::uint64_t partsShown_ = 0;
};

}  // namespace platform
