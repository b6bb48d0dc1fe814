// The cost of drawing a frame: a full-screen picture, 40 small pictures and 40 short labels drawn
// offscreen by the display tree, against a bare SDL program that blits the same textures at the
// same places with the same software renderer (recorded from a real frame: draw_record.h, the
// textures' one-pixel borders included). Goal: at most 1.1 times the bare program. The
// counters show that a frame where nothing changed renders no text and uploads no texture.
// The bare program draws each frame whole, so the display tree's frames are drawn whole too (the
// renderer's full-redraw mode, its listing of the draws included); DisplayTreeUnchangedFromDamage
// shows, without a goal, the same frame as the game draws it: only where something changed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_fonts.h"
#include "draw_record.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/render/renderer.h"

namespace {

using namespace platform;

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr int kCount = 40;

std::shared_ptr<Bitmap> paint(int w, int h, std::uint32_t (*colour)(int, int, int, int)) {
  auto bitmap = Bitmap::blank(w, h);
  SDL_Surface* s = bitmap->surface();
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = colour(x, y, w, h);
  }
  bitmap->updateOpacity();
  return bitmap;
}

// The tree of the benchmark and, for the bare program, every texture with where it goes.
struct Scene {
  Group root;
  std::vector<std::shared_ptr<Text>> labels;
  struct Blit {
    std::shared_ptr<const Bitmap> bitmap;
    SDL_Rect dst;
  };
  std::vector<Blit> blits;

  Scene() {
    bench::useShippedFonts();
    auto picture = paint(kWidth, kHeight, [](int x, int y, int, int) -> std::uint32_t {
      return 0xFF000000u | (static_cast<std::uint32_t>(x * 255 / kWidth) << 16) |
             (static_cast<std::uint32_t>(y * 255 / kHeight) << 8) | 0x60;
    });
    auto tile = paint(80, 80, [](int x, int y, int w, int h) -> std::uint32_t {
      const double d = std::hypot(x - w / 2.0, y - h / 2.0);
      return d < w / 2.0 - 2 ? 0xFFE0E0F0u : d < w / 2.0 ? 0x80E0E0F0u : 0u;
    });
    auto background = std::make_shared<Image>(picture);
    background->anchorX = background->anchorY = 0;
    root.insert(background);
    for (int i = 0; i < kCount; ++i) {
      const int column = i % 5, row = i / 5;
      auto image = std::make_shared<Image>(tile);
      image->anchorX = image->anchorY = 0;
      image->x = 40 + column * 115;
      image->y = 60 + row * 130;
      root.insert(image);
      auto label =
          std::make_shared<Text>("Word " + std::to_string(i + 1), "HelveticaNeue-Bold", 20);
      label->anchorX = label->anchorY = 0;
      label->x = image->x;
      label->y = image->y + 85;
      label->color = {0.1, 0.1, 0.2, 1};
      root.insert(label);
      labels.push_back(label);
    }
    // Lay the labels out and render them once, so both programs blit the same pixels.
    auto warmup = Renderer::offscreen(kWidth, kHeight);
    warmup->drawFrame(root);
    blits.push_back({picture, {0, 0, kWidth, kHeight}});
    for (const auto& child : root.children()) {
      if (auto* image = dynamic_cast<Image*>(child.get()); image && image->bitmap() != picture) {
        blits.push_back(
            {image->bitmap(), {static_cast<int>(image->x), static_cast<int>(image->y), 80, 80}});
      }
    }
    for (const auto& label : labels) {
      struct Grab : Canvas {
        std::shared_ptr<const Bitmap> got;
        double pixelsPerUnit() const override { return 1; }
        void drawBitmap(const std::shared_ptr<const Bitmap>& b, const PixelRect&, const Bounds&,
                        const Affine&, double, BlendMode) override {
          got = b;
        }
        void fillTriangles(std::span<const Point>, const Affine&, Color, BlendMode) override {}
        void fillShaded(std::span<const Point>, std::span<const float>, const Affine&, Color,
                        BlendMode) override {}
        void drawMasked(const MaskLayer&, const Content& content) override { content(*this); }
      } grab;
      label->draw(grab, label->localTransform(), 1);
      const Size size = label->contentSize();
      blits.push_back({grab.got,
                       {static_cast<int>(label->x), static_cast<int>(label->y),
                        static_cast<int>(size.width), static_cast<int>(size.height)}});
    }
  }

  std::size_t textRenders() const {
    std::size_t n = 0;
    for (const auto& label : labels) n += label->renderCount();
    return n;
  }
};

Scene& scene() {
  static Scene instance;
  return instance;
}

// The fair bare program: what the display tree's renderer handed SDL in one frame (the bordered
// textures, their places and blend modes), replayed with plain SDL calls (draw_record.h).
void BaselineBareSdl(benchmark::State& state) {
  Scene& s = scene();
  auto renderer = Renderer::offscreen(kWidth, kHeight);
  renderer->setContentSize({kWidth, kHeight});
  bench::DrawRecorder recorder(renderer->sdl());
  recorder.beginFrame();
  renderer->drawFrame(s.root);  // uploads every texture, so the recording holds them all
  recorder.stop();
  const SDL_Point size = renderer->outputSize();
  bench::BareReplay bare(recorder, size.x, size.y);
  for (auto _ : state) {
    bare.drawFrame(0);
    benchmark::DoNotOptimize(bare.surface()->pixels);
  }
  state.counters["draws_per_frame"] = static_cast<double>(bare.drawCount(0));
}

// The old baseline, kept to show what the borders cost: the same pictures and labels blitted
// without the one-pixel transparent border the renderer's textures carry.
void BareSdlUnbordered(benchmark::State& state) {
  Scene& s = scene();
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> textures;
  for (const auto& blit : s.blits) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, blit.bitmap->surface());
    SDL_SetTextureBlendMode(t, blit.bitmap->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    textures.emplace_back(t, blit.dst);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const auto& [texture, dst] : textures) SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderFlush(renderer);
    benchmark::DoNotOptimize(surface->pixels);
  }
  for (auto& [texture, dst] : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}

void DisplayTree(benchmark::State& state, bool fromDamage) {
  Scene& s = scene();
  auto renderer = Renderer::offscreen(kWidth, kHeight);
  renderer->setContentSize({kWidth, kHeight});
  renderer->setFullRedraw(!fromDamage);
  renderer->drawFrame(s.root);  // uploads every texture once
  const std::uint64_t uploads = renderer->uploads();
  const std::size_t renders = s.textRenders();
  for (auto _ : state) {
    renderer->drawFrame(s.root);
    benchmark::DoNotOptimize(renderer.get());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["uploads_per_frame"] = static_cast<double>(renderer->uploads() - uploads) / frames;
  state.counters["text_renders_per_frame"] =
      static_cast<double>(s.textRenders() - renders) / frames;
}

// For comparison: one label gets a new text every frame (a score counting up).
void DisplayTreeOneLabelChanging(benchmark::State& state) {
  Scene& s = scene();
  auto renderer = Renderer::offscreen(kWidth, kHeight);
  renderer->setContentSize({kWidth, kHeight});
  renderer->setFullRedraw(true);
  renderer->drawFrame(s.root);
  const std::uint64_t uploads = renderer->uploads();
  int counter = 0;
  for (auto _ : state) {
    s.labels[0]->text = "Word " + std::to_string(++counter % 1000);
    renderer->drawFrame(s.root);
  }
  s.labels[0]->text = "Word 1";
  state.counters["uploads_per_frame"] =
      static_cast<double>(renderer->uploads() - uploads) / static_cast<double>(state.iterations());
}

// For comparison: the zoom-in screen's case, a 400 × 400 picture clipped by a mask, on top.
void DisplayTreeWithMaskedPicture(benchmark::State& state) {
  Scene& s = scene();
  auto masked = s.root.add<Group>();
  masked->x = 320;
  masked->y = 500;
  auto picture = paint(400, 400, [](int x, int y, int, int) -> std::uint32_t {
    return 0xFF000000u | static_cast<std::uint32_t>((x ^ y) & 0xFF);
  });
  masked->insert(std::make_shared<Image>(picture));
  masked->setMask(paint(400, 400, [](int x, int y, int w, int h) -> std::uint32_t {
    return x > 8 && y > 8 && x < w - 8 && y < h - 8 ? 0xFFFFFFFFu : 0xFF000000u;
  }));
  auto renderer = Renderer::offscreen(kWidth, kHeight);
  renderer->setContentSize({kWidth, kHeight});
  renderer->setFullRedraw(true);
  for (auto _ : state) renderer->drawFrame(s.root);
  masked->removeSelf();
}

// The frame goal sits near its limit: its figures are medians of repetitions.
constexpr int kRepetitions = 5;

BENCHMARK(BaselineBareSdl)
    ->Name("Frame/BaselineBareSdl")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareSdlUnbordered)->Name("Frame/BareSdlUnbordered")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DisplayTree, whole, false)
    ->Name("Frame/DisplayTreeUnchanged")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DisplayTree, from_damage, true)
    ->Name("Frame/DisplayTreeUnchangedFromDamage")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DisplayTreeWithMaskedPicture)
    ->Name("Frame/DisplayTreeWithMaskedPicture")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DisplayTreeOneLabelChanging)
    ->Name("Frame/DisplayTreeOneLabelChanging")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
