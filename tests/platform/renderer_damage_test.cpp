// Frames drawn from their damage are the frames a full redraw draws, on trees made to cut through
// every kind of draw: stretched, turned, flipped and skewed pictures, soft-edged shapes, lines,
// boxes and masked groups under a translucent veil, with a small square moving over them and
// things changing under it. Offscreen, and in real windows under a virtual X server (each draws
// into its frame texture and shows it, a small change by itself), where what is compared is what
// the X server shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/render/renderer.h"
#include "support/frame_pixels.h"
#include "support/window_pixels.h"

namespace {

using namespace platform;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Makes a picture whose neighbouring pixels differ, so that sampling even one pixel off shows in a
// comparison. At x 2, y 1 the colour is red 74, green 53, blue 87 (2 ^ 1 = 3, times 29). The alpha
// is the same throughout.
std::shared_ptr<Bitmap> stripes(int w, int h, std::uint8_t alpha) {
  auto bitmap = Bitmap::blank(w, h);
  SDL_Surface* s = bitmap->surface();
  for (int y = 0; y < h; ++y) {
    // Rows are found through the pitch in bytes, as a surface may pad its rows beyond w * 4.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      row[x] = (std::uint32_t{alpha} << 24) | ((x * 37 & 0xFF) << 16) | ((y * 53 & 0xFF) << 8) |
               ((x ^ y) * 29 & 0xFF);
    }
  }
  // Called once the pixels are written, since they were put straight into the surface behind the
  // bitmap's back.
  bitmap->updateOpacity();
  return bitmap;
}

struct Scene {
  Group root;
  std::shared_ptr<Rect> back;
  std::shared_ptr<Image> stretched, turned, flipped, skewed;
  std::shared_ptr<RoundedRect> shape;
  std::shared_ptr<Line> line;
  std::shared_ptr<Group> masked;
  std::shared_ptr<Rect> square;

  Scene() {
    back = root.add<Rect>(kWidth, kHeight);
    back->anchorX = back->anchorY = 0;
    back->fill = {0.2, 0.3, 0.4, 1};
    stretched = std::make_shared<Image>(stripes(13, 7, 255));
    stretched->x = 52.4;
    stretched->y = 33.7;
    stretched->xScale = 7.73;
    stretched->yScale = 5.19;
    root.insert(stretched);
    turned = std::make_shared<Image>(stripes(20, 14, 200));
    turned->x = 110;
    turned->y = 35;
    turned->rotation = 27;
    turned->xScale = turned->yScale = 1.6;
    root.insert(turned);
    flipped = std::make_shared<Image>(stripes(24, 10, 255));
    flipped->x = 60;
    flipped->y = 90;
    flipped->xScale = -1.7;
    root.insert(flipped);
    skewed = std::make_shared<Image>(stripes(16, 16, 160));
    skewed->x = 125;
    skewed->y = 95;
    skewed->xScale = 2.2;
    skewed->yScale = 0.8;
    skewed->rotation = 40;
    root.insert(skewed);
    shape = root.add<RoundedRect>(50, 30, 9);
    shape->x = 80;
    shape->y = 60;
    shape->fill = {0.9, 0.4, 0.1, 0.7};
    shape->strokeWidth = 2.5;
    shape->strokeColor = {1, 1, 1, 0.8};
    line = root.add<Line>(Point{5, 5}, Point{150, 110});
    line->strokeWidth = 3.3;
    line->color = {0, 1, 0.5, 0.6};
    masked = root.add<Group>();
    masked->x = 25;
    masked->y = 85;
    masked->insert(std::make_shared<Image>(stripes(30, 30, 255)));
    masked->setMask(stripes(30, 30, 255));
    // Over everything: drawn twice anywhere, it shows.
    auto veil = root.add<Rect>(kWidth, kHeight);
    veil->anchorX = veil->anchorY = 0;
    veil->fill = {1, 1, 1, 0.15};
    square = root.add<Rect>(9, 9);
    square->fill = {1, 1, 0, 0.8};
  }
};

using testsupport::differingPixels;
using testsupport::largestChannelDifference;

struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
};

using MakeRenderers =
    std::function<std::pair<std::unique_ptr<Renderer>, std::unique_ptr<Renderer>>()>;
// Shows the frame a renderer drew and gives its pixels as they are seen.
using Shown = std::function<SurfacePtr(Renderer&)>;

SurfacePtr captured(Renderer& renderer) {
  return renderer.capture();
}

// Each change is played with the square swept over the whole output in steps, so that the
// redrawn area's edges fall across every draw.
void playEveryChange(const MakeRenderers& make, const Shown& shown) {
  const std::vector<Change> changes = {
      {"the square moves", [](Scene&) {}},
      {"the stretched picture fades", [](Scene& s) { s.stretched->alpha = 0.6; }},
      {"the turned picture turns", [](Scene& s) { s.turned->rotation += 5; }},
      {"the shape goes behind the line",
       [](Scene& s) {
         s.shape->removeSelf();
         s.root.insert(2, s.shape);
       }},
      {"the masked group's picture moves", [](Scene& s) { s.masked->children()[0]->x += 3; }},
      {"the line goes", [](Scene& s) { s.line->visible = false; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Scene scene;
    auto [damaged, full] = make();
    ASSERT_TRUE(damaged && full);
    bool changed = false;
    for (int step = 0; step < 40; ++step) {
      scene.square->x = 3 + step * 4.3;
      scene.square->y = 2 + step * 2.9;
      if (step == 20) {
        change.apply(scene);
        changed = true;
      }
      damaged->drawFrame(scene.root);
      // Drawn whole onto the same kind of output (a window's frame texture: GL rasterises the
      // edges of a few shapes a pixel apart on a texture and on the window).
      full->invalidate();
      full->drawFrame(scene.root);
      SurfacePtr a = shown(*damaged), b = shown(*full);
      ASSERT_TRUE(a && b);
      ASSERT_EQ(differingPixels(*a, *b), 0) << "step " << step << (changed ? ", changed" : "");
      if (step > 0) {
        EXPECT_NE(damaged->lastDamage().kind, Damage::Kind::None) << step;
      }
    }
    // Nothing changed: nothing drawn, and the frame is still the full one.
    damaged->drawFrame(scene.root);
    EXPECT_EQ(damaged->lastDamage().kind, Damage::Kind::None);
    SurfacePtr a = shown(*damaged), b = shown(*full);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(differingPixels(*a, *b), 0);
  }
}

TEST(RendererDamage, MatchFullRedrawsWhereverTheRedrawnAreaCutsADraw) {
  playEveryChange(
      [] {
        return std::pair{Renderer::offscreen(kWidth, kHeight),
                         Renderer::offscreen(kWidth, kHeight)};
      },
      captured);
}

struct WindowCloser {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowCloser>;

class WindowRendererDamage : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP()
          << "needs an X display: ctest runs it on a virtual one (WindowDamageFrames.UnderXvfb)";
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    video_ = true;
  }
  void TearDown() override {
    windows_.clear();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // A window beside the ones made before it, so that none covers another.
  std::unique_ptr<Renderer> windowRenderer() {
    const int x = static_cast<int>(windows_.size()) * (kWidth + 10);
    windows_.emplace_back(SDL_CreateWindow("damage", x, 0, kWidth, kHeight, SDL_WINDOW_SHOWN));
    return windows_.back() ? Renderer::forWindow(windows_.back().get(), false) : nullptr;
  }
  // Shown, and read back from the X server.
  static SurfacePtr shownInWindow(Renderer& renderer) {
    renderer.present();
    return testsupport::windowPixels(SDL_RenderGetWindow(renderer.sdl()));
  }

  bool video_ = false;
  std::vector<WindowPtr> windows_;  // outlive the renderers made for them
};

TEST_F(WindowRendererDamage, MatchFullRedrawsWhereverTheRedrawnAreaCutsADraw) {
  std::uint64_t partsShown = 0;
  playEveryChange(
      [this] {
        windows_.clear();  // the last change's (its renderers are gone)
        return std::pair{windowRenderer(), windowRenderer()};
      },
      [&partsShown](Renderer& renderer) {
        SurfacePtr pixels = shownInWindow(renderer);
        partsShown = std::max(partsShown, renderer.partsShown());
        return pixels;
      });
  // Mesa's GL under X shows part of a window: the small moves were shown by themselves.
  EXPECT_GT(partsShown, 0u);
}

// A frame drawn but not shown (a screenshot taken between two frames draws one) is shown by the
// next present, though the frame drawn just before that present changed nothing.
TEST_F(WindowRendererDamage, ShowWhatChangedSinceTheFrameShownLast) {
  const std::vector<Change> changes = {
      {"a small move", [](Scene& s) { s.square->x += 20; }},
      {"a change of everything",
       [](Scene& s) {
         s.back->fill = {0.5, 0.1, 0.1, 1};
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    windows_.clear();
    Scene scene;
    auto damaged = windowRenderer(), full = windowRenderer();
    ASSERT_TRUE(damaged && full);
    damaged->drawFrame(scene.root);
    damaged->present();
    change.apply(scene);
    damaged->drawFrame(scene.root);
    damaged->drawFrame(scene.root);
    EXPECT_EQ(damaged->lastDamage().kind, Damage::Kind::None);
    full->drawFrame(scene.root);
    SurfacePtr a = shownInWindow(*damaged), b = shownInWindow(*full);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(differingPixels(*a, *b), 0);
  }
}

// Each renderer a window may get: GL through GLX shows a small change by itself (Mesa's drivers
// under X); the software renderer and GL ES through EGL have no way to, and show every changed
// frame whole. Either way the window shows the frame drawn last, and after the X server lost the
// window's pixels (an expose) the next frame shows all of it again, not the last change alone.
// (One window at a time: two GL ES renderers in one thread mix up their windows' colours.)
TEST_F(WindowRendererDamage, EveryRendererShowsTheFrameDrawnAndTheWholeWindowAfterAnExpose) {
  const struct {
    const char* driver;
    bool showsParts;
  } cases[] = {{"opengl", true}, {"software", false}, {"opengles2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    windows_.clear();
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, c.driver, SDL_HINT_OVERRIDE);
    auto renderer = windowRenderer();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(renderer);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer->sdl(), &info), 0);
    if (std::string(info.name) != c.driver) {
      std::cerr << "no " << c.driver << " renderer here (got " << info.name << ")\n";
      continue;
    }
    EXPECT_EQ(renderer->showsParts(), c.showsParts);
    Scene scene;
    auto expectShown = [&](const char* when) {
      renderer->drawFrame(scene.root);
      SurfacePtr shown = shownInWindow(*renderer), drawn = renderer->capture();
      ASSERT_TRUE(shown && drawn);
      EXPECT_EQ(differingPixels(*shown, *drawn), 0) << when;
    };
    for (int step = 0; step < 8; ++step) {
      scene.square->x = 10 + step * 7.5;
      scene.square->y = 10 + step * 3.5;
      expectShown("a small move");
    }
    EXPECT_EQ(renderer->partsShown() > 0, c.showsParts);
    ASSERT_TRUE(testsupport::paintOverWindow(SDL_RenderGetWindow(renderer->sdl()), 0xFF00FF));
    renderer->invalidate();  // what an expose asks for (WindowEvents::asksRedraw)
    expectShown("after the expose");
  }
}

TEST_F(WindowRendererDamage, MatchFullRedrawsWithMasksAppliedOnTheGpu) {
  playEveryChange(
      [this] {
        windows_.clear();  // the last change's (its renderers are gone)
        auto damaged = windowRenderer(), full = windowRenderer();
        EXPECT_TRUE(damaged && damaged->maskOnGpu() && full && full->maskOnGpu());
        return std::pair{std::move(damaged), std::move(full)};
      },
      shownInWindow);
}

// Masks applied with blend modes on the GPU give the CPU's pixels but for rounding: a mask that
// is light and dark (white-on-black), one with transparency, turned and scaled masks whose edges
// cut pixels, and a mask inside a masked group, all over translucent content.
TEST_F(WindowRendererDamage, MasksOnTheGpuMatchTheCpuButForRounding) {
  Group root;
  auto back = root.add<Rect>(kWidth, kHeight);
  back->anchorX = back->anchorY = 0;
  back->fill = {0.2, 0.3, 0.4, 1};
  auto addMasked = [&](double x, double y, std::uint8_t maskAlpha) {
    auto group = root.add<Group>();
    group->x = x;
    group->y = y;
    group->insert(std::make_shared<Image>(stripes(34, 30, 190)));
    auto box = group->add<Rect>(20, 12);
    box->fill = {1, 0.8, 0.1, 0.6};
    group->setMask(stripes(26, 22, maskAlpha));
    return group;
  };
  addMasked(25, 25, 255);
  addMasked(80, 25, 120)->maskRotation = 33;
  auto scaled = addMasked(130, 30, 200);
  scaled->maskScaleX = 1.37;
  scaled->maskScaleY = 0.71;
  auto outer = addMasked(50, 85, 230);
  auto inner = outer->add<Group>();
  inner->x = 6;
  inner->insert(std::make_shared<Image>(stripes(16, 16, 255)));
  inner->setMask(stripes(12, 12, 140));
  inner->maskRotation = -20;

  auto onCpu = windowRenderer(), onGpu = windowRenderer();
  ASSERT_TRUE(onCpu && onGpu);
  ASSERT_TRUE(onGpu->maskOnGpu()) << "the virtual display's GL has custom blend modes";
  onCpu->drawFrame(root);
  onGpu->drawFrame(root);
  SurfacePtr cpu = onCpu->capture(), gpu = onGpu->capture();
  ASSERT_TRUE(cpu && gpu);
  EXPECT_LE(largestChannelDifference(*cpu, *gpu), 3);
  // The masks do something: without them the frame differs.
  for (auto& child : root.children()) {
    if (auto group = std::dynamic_pointer_cast<Group>(child)) group->mask.reset();
  }
  onCpu->drawFrame(root);
  SurfacePtr unmasked = onCpu->capture();
  ASSERT_TRUE(unmasked);
  EXPECT_GT(largestChannelDifference(*unmasked, *gpu), 40);
}

}  // namespace
