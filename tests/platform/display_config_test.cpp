#include <gtest/gtest.h>

#include "platform/display_config.h"

namespace {

using platform::contentSizeForScreen;

TEST(ContentSizing, EveryScreenOfTheTable) {
  struct Case {
    double screenW, screenH;
    double width, height;
  } cases[] = {
      {640, 960, 640, 960},    {640, 1136, 640, 1136},  // 1.775 is not above the limit
      {1080, 1920, 640, 1136}, {750, 1334, 640, 1136}, {1536, 2048, 768, 1024},
      {768, 1024, 768, 1024},  {480, 800, 640, 1067},  {600, 1024, 640, 1092},
      {320, 480, 640, 960},
  };
  for (const auto& c : cases) {
    const auto size = contentSizeForScreen(c.screenW, c.screenH);
    EXPECT_DOUBLE_EQ(size.width, c.width) << c.screenW << "x" << c.screenH;
    EXPECT_DOUBLE_EQ(size.height, c.height) << c.screenW << "x" << c.screenH;
  }
}

TEST(ContentSizing, WideScreenKeepsAnUnroundedWidthFromTheWrittenConstant) {
  const auto size = contentSizeForScreen(800, 1000);
  EXPECT_DOUBLE_EQ(size.width, 1000 / 1.3333);  // about 750.02, and not 750 (4/3)
  EXPECT_DOUBLE_EQ(size.height, 1000);
}

TEST(ContentSizing, TheWidthStepRedoesTheHeightStep) {
  struct Case {
    double screenW, screenH;
    double width, height;
  } cases[] = {
      // The aspect clamps to 1.775 (height 710); the height step gives 541 x 960; the width
      // step widens to 640 and recomputes the height from the clamped aspect.
      {400, 1000, 640, 1136},
      // The aspect clamps to 1.3333 (width 1500.04); the height step gives 852 x 1136; the width
      // step narrows to 768 and the height becomes floor(0.5 + 768 x 1.3333).
      {2000, 2000, 768, 1024},
  };
  for (const auto& c : cases) {
    const auto size = contentSizeForScreen(c.screenW, c.screenH);
    EXPECT_DOUBLE_EQ(size.width, c.width) << c.screenW << "x" << c.screenH;
    EXPECT_DOUBLE_EQ(size.height, c.height) << c.screenW << "x" << c.screenH;
  }
}

TEST(ContentMapping, WindowPixelsMapToContentPerAxis) {
  // A HiDPI window: 640 x 1136 content drawn into 960 x 1136 pixels.
  platform::ContentMapping map{{640, 1136}, {960, 1136}};
  const auto p = map.toContent({480, 568});
  EXPECT_DOUBLE_EQ(p.x, 320);
  EXPECT_DOUBLE_EQ(p.y, 568);
  const auto back = map.toPixels(p);
  EXPECT_DOUBLE_EQ(back.x, 480);
}

}  // namespace
