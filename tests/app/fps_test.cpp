#include <gtest/gtest.h>

#include "app/fps.h"
#include "platform/display/text.h"
#include "platform/native/native_layer.h"
#include "platform/testing/driver.h"

namespace {

TEST(FrameRateMeter, RateAndTheLowestOfTheLastThirtyFrames) {
  FrameRateMeter meter;
  EXPECT_EQ(meter.rateText(), "FPS: ");
  meter.frame(40);  // 25 frames a second
  for (int i = 0; i < 29; ++i) meter.frame(33.4);
  EXPECT_EQ(meter.rateText(), "FPS: 29(min: 25)");
  meter.frame(33.4);  // the slow frame leaves the ring of 30
  EXPECT_EQ(meter.rateText(), "FPS: 29(min: 29)");
  meter.frame(0);  // a frame of no length is not counted
  EXPECT_EQ(meter.rateText(), "FPS: 29(min: 29)");
  meter.frame(16);
  EXPECT_EQ(meter.rateText(), "FPS: 62(min: 29)");
}

TEST(FrameRateMeter, MemoryInMillionsOfBytes) {
  EXPECT_EQ(FrameRateMeter::memoryText(0), "Mem: 0 mb");
  EXPECT_EQ(FrameRateMeter::memoryText(12'500'000), "Mem: 12.5 mb");
  EXPECT_EQ(FrameRateMeter::memoryText(3'000'000), "Mem: 3 mb");
}

TEST(FrameRateOverlay, MadeOnceAtTheTopMiddleAndUpdatedEveryFrame) {
  platform::Driver driver;
  auto overlay = fps().create();
  EXPECT_EQ(fps().create(), overlay);  // a second request gives the same overlay
  EXPECT_EQ(overlay->parent(), &platform::nativeLayer());
  EXPECT_DOUBLE_EQ(overlay->x, 320);
  EXPECT_DOUBLE_EQ(overlay->y, 0);
  const auto box = overlay->contentBounds();
  EXPECT_DOUBLE_EQ(box.yMin, 0);
  EXPECT_DOUBLE_EQ(box.width(), 175);
  driver.wait(1000);  // frames 33 or 34 ms apart
  const auto* rate = dynamic_cast<const platform::Text*>(overlay->children()[1].get());
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->text, "FPS: 29(min: 29)");
}

}  // namespace
