/*
 * Measures frame rates and draws them, with the texture memory, in a strip on the native layer.
 * create builds the strip once and registers a frame listener; from then on each frame goes
 * through update into the meter, whose texts replace those on the two labels.
 */
#include "app/fps.h"

#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "platform/display/font_library.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/display_config.h"
#include "platform/json.h"
#include "platform/native/native_layer.h"
#include "platform/process_state.h"

void FrameRateMeter::frame(double dtMs) {
  // A zero length would divide by zero below, and a negative one would give a negative rate.
  if (dtMs <= 0) return;
  // Rounded down: 16 ms gives 62.5, kept as 62.
  const int rate = static_cast<int>(std::floor(1000.0 / dtMs));
  ring_[static_cast<std::size_t>(next_)] = rate;
  // Wraps from 29 to 0, so a full ring overwrites its oldest rate.
  next_ = (next_ + 1) % kRingSize;
  last_ = rate;
}

std::string FrameRateMeter::rateText() const {
  if (!last_) return "FPS: ";
  int lowest = 10000;
  // Slots not yet written are empty and skipped, so early on the minimum covers just the frames
  // seen so far.
  for (const auto& value : ring_) {
    if (value) lowest = std::min(lowest, *value);
  }
  return "FPS: " + std::to_string(*last_) + "(min: " + std::to_string(lowest) + ")";
}

std::string FrameRateMeter::memoryText(std::int64_t textureBytes) {
  return "Mem: " + platform::numberToText(static_cast<double>(textureBytes) / 1'000'000) + " mb";
}

std::shared_ptr<platform::Group> FrameRateOverlay::create() {
  // Without this a second call would insert another strip and register another listener.
  if (group_) return group_;
  using namespace platform;
  group_ = std::make_shared<Group>();
  group_->id = "fps";
  group_->x = displayConfig().contentWidth() / 2;  // origin at the middle of the top edge
  group_->y = 0;
  auto strip = group_->add<Rect>(175, 50);
  strip->fill = {0, 0, 0, 1};
  strip->y = 25;
  rate_ = group_->add<Text>(meter_.rateText(), std::string(kSystemFont), 18);
  rate_->y = 13;
  memory_ = group_->add<Text>(FrameRateMeter::memoryText(0), std::string(kSystemFont), 18);
  memory_->y = 37;
  for (auto* text : {rate_.get(), memory_.get()}) text->color = {1, 1, 1, 1};
  // Above every screen and popup, and touched by nothing.
  nativeLayer().insert(group_);
  // Registered last, because update dereferences both labels.
  listener_ = loop().onFrame([this](double dtMs) { update(dtMs); });
  return group_;
}

void FrameRateOverlay::update(double dtMs) {
  meter_.frame(dtMs);
  rate_->text = meter_.rateText();
  memory_->text = FrameRateMeter::memoryText(platform::device().textureMemory());
}

FrameRateOverlay& fps() {
  static platform::ProcessInstance<FrameRateOverlay> instance("fps", platform::Layer::App);
  return *instance;
}
