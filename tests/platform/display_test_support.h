// Shared helpers of the display and render tests: a canvas that records what would be drawn,
// a temporary resource folder with generated pictures, and the fonts to lay text out with.
#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/display/font_library.h"
#include "platform/files.h"

namespace testsupport {

namespace fs = std::filesystem;

// The shipped fonts when they are in the source tree, else the Debian packages they come from.
inline void useTestFonts() {
  const fs::path shipped = fs::path(WORDPIC_SOURCE_DIR) / "res" / "fonts";
  std::error_code ec;
  if (fs::exists(shipped / "DejaVuSans.ttf", ec) &&
      fs::exists(shipped / "NotoSansArabic-Bold.ttf", ec)) {
    platform::fonts().setFolders({shipped});
  } else {
    platform::fonts().setFolders(
        {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto"});
  }
}

// A resource folder of its own for one test, removed afterwards; the previous resource path is
// restored.
class TempResources {
 public:
  TempResources() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    static int made = 0;  // a test may hold two at once
    root_ = fs::temp_directory_path() /
            ("wordpic-res-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
             std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::remove_all(root_);
    fs::create_directories(root_);
    previous_ = platform::files().resourceFolders();
    platform::files().setResourceFolders({root_});
  }
  ~TempResources() {
    platform::files().setResourceFolders(previous_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

  // Writes a PNG whose pixel (x, y) is colour(x, y) as 0xAARRGGBB.
  void writePng(const std::string& name, int w, int h,
                const std::function<std::uint32_t(int, int)>& colour) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) row[x] = colour(x, y);
    }
    fs::create_directories((root_ / name).parent_path());
    IMG_SavePNG(s, (root_ / name).c_str());
    SDL_FreeSurface(s);
  }

 private:
  fs::path root_;
  std::vector<fs::path> previous_;
};

// Records every call, with the shapes already mapped to content coordinates.
class RecordingCanvas : public platform::Canvas {
 public:
  struct BitmapCall {
    std::shared_ptr<const platform::Bitmap> bitmap;
    platform::PixelRect source;
    platform::Point topLeft, topRight, bottomLeft;  // of the box, in content coordinates
    double alpha;
    platform::BlendMode blend;
  };
  struct FillCall {
    std::vector<platform::Point> points;  // content coordinates
    std::vector<float> coverage;          // per point; all 1 for plain fills
    platform::Color color;
    platform::BlendMode blend;
  };

  double pixelsPerUnit() const override { return scale; }
  void drawBitmap(const std::shared_ptr<const platform::Bitmap>& bitmap,
                  const platform::PixelRect& source, const platform::Bounds& box,
                  const platform::Affine& toContent, double alpha,
                  platform::BlendMode blend) override {
    bitmaps.push_back({bitmap, source, toContent.apply({box.xMin, box.yMin}),
                       toContent.apply({box.xMax, box.yMin}), toContent.apply({box.xMin, box.yMax}),
                       alpha, blend});
  }
  void fillTriangles(std::span<const platform::Point> points, const platform::Affine& toContent,
                     platform::Color color, platform::BlendMode blend) override {
    FillCall call{{}, std::vector<float>(points.size(), 1.0f), color, blend};
    for (const auto& p : points) call.points.push_back(toContent.apply(p));
    fills.push_back(std::move(call));
  }
  void fillShaded(std::span<const platform::Point> points, std::span<const float> coverage,
                  const platform::Affine& toContent, platform::Color color,
                  platform::BlendMode blend) override {
    FillCall call{{}, {coverage.begin(), coverage.end()}, color, blend};
    for (const auto& p : points) call.points.push_back(toContent.apply(p));
    fills.push_back(std::move(call));
  }
  void drawMasked(const platform::MaskLayer& mask, const Content& content) override {
    masks.push_back(mask);
    content(*this);
  }

  double scale = 1;
  std::vector<BitmapCall> bitmaps;
  std::vector<FillCall> fills;
  std::vector<platform::MaskLayer> masks;
};

// The area a fill covers: each triangle's area times its mean coverage (soft edges count half).
inline double coveredArea(const RecordingCanvas::FillCall& fill) {
  const auto& p = fill.points;
  double area = 0;
  for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
    const double mean = (fill.coverage[i] + fill.coverage[i + 1] + fill.coverage[i + 2]) / 3.0;
    area += std::abs((p[i + 1].x - p[i].x) * (p[i + 2].y - p[i].y) -
                     (p[i + 2].x - p[i].x) * (p[i + 1].y - p[i].y)) /
            2 * mean;
  }
  return area;
}

}  // namespace testsupport
