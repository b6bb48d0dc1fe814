// What the renderer hands to SDL in a frame, and a bare SDL program that hands SDL the same.
//
// wordpic_bench is linked with --wrap for SDL's draw calls and texture uploads, so while a
// DrawRecorder is recording, every draw the game's renderer makes onto its output (texture,
// source and destination rectangles, angle, flip, the texture's blend mode, opacity, tint and
// scale mode, fills and triangles) and the pixels of every texture it uploads are kept. A
// BareReplay then makes its own software renderer and textures from those pixels, and draws each
// recorded frame with plain SDL calls: the same texels at the same places, nothing else.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/bitmap.h"

namespace bench {

// One call the renderer made onto its output.
struct RecordedDraw {
  enum class Kind { Clear, Copy, CopyF, CopyExF, Geometry, FillRectF };
  Kind kind = Kind::Clear;
  bool textured = false;
  std::size_t upload = 0;  // which recorded upload the texture came from, when textured
  std::optional<SDL_Rect> src;
  std::optional<SDL_Rect> dst;
  std::optional<SDL_FRect> dstF;
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;  // the texture's, or the draw colour's
  SDL_Color color{255, 255, 255, 255};       // texture colour and alpha mods, or the draw colour
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

struct RecordedFrame {
  std::vector<RecordedDraw> draws;
};

struct UploadedTexture {
  platform::SurfacePtr pixels;
};

// Records the draws of one SDL renderer while it lives. Only one records at a time.
class DrawRecorder {
 public:
  explicit DrawRecorder(SDL_Renderer* renderer);
  ~DrawRecorder();
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;

  // Draws from now on go into a new frame.
  void beginFrame();
  // Stops recording (uploads and draws alike); the recorded data stays.
  void stop();

  const std::vector<RecordedFrame>& frames() const { return frames_; }
  const std::vector<UploadedTexture>& uploads() const { return uploads_; }
  // Draws made into a render target (mask layers) rather than onto the output.
  std::size_t offscreenDraws() const { return offscreenDraws_; }

  // Draws of textures uploaded before recording began (the replay leaves them out).
  std::size_t missingTextures() const { return missing_; }

  // Called by the wrapped SDL functions.
  static DrawRecorder* active();
  void recordDraw(RecordedDraw draw, SDL_Texture* texture);
  void recordUpload(SDL_Texture* texture, const SDL_Surface& surface);
  // Pixels put into a texture: the whole of it (`rect` null) or a part of its latest upload.
  void recordUpdate(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  std::vector<RecordedFrame> frames_;
  std::vector<UploadedTexture> uploads_;
  std::map<SDL_Texture*, std::size_t> uploadOf_;  // the texture's latest upload
  std::size_t offscreenDraws_ = 0;
  std::size_t missing_ = 0;
};

// A bare SDL software renderer drawing recorded frames onto its own ARGB surface.
class BareReplay {
 public:
  // Replays the recorded frames from `firstFrame` on.
  BareReplay(const DrawRecorder& recording, int width, int height, std::size_t firstFrame = 0);
  // Replays onto a renderer of the caller's (a window's: drawFrame then presents), not owned.
  BareReplay(const DrawRecorder& recording, SDL_Renderer* target, std::size_t firstFrame = 0);
  ~BareReplay();
  BareReplay(const BareReplay&) = delete;
  BareReplay& operator=(const BareReplay&) = delete;

  // Draws recorded frame `index` (modulo the number of frames) and flushes it, or presents it on a
  // window's renderer.
  void drawFrame(std::size_t index);
  std::size_t frameCount() const { return frames_.size(); }
  std::size_t drawCount(std::size_t index) const;
  SDL_Surface* surface() const { return surface_.get(); }

 private:
  void load(const DrawRecorder& recording, std::size_t firstFrame);

  platform::SurfacePtr surface_;
  SDL_Renderer* renderer_ = nullptr;
  bool ownsRenderer_ = true;
  std::vector<SDL_Texture*> textures_;  // ours, by recorded upload
  std::vector<RecordedFrame> frames_;
};

}  // namespace bench
