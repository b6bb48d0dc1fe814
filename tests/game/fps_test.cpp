#include <gtest/gtest.h>

#include "fps.h"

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

}  // namespace
