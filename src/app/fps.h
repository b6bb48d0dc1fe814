// The frame-rate overlay (debug builds, configuration value `debugfps`): a black strip at the
// top edge of the screen showing the frame rate with the lowest of the last 30 frames, and the
// texture memory in use.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/group.h"
#include "platform/loop.h"

namespace platform {
class Text;
}

// The figures the overlay shows, kept apart from the drawing so that they can be checked alone.
class FrameRateMeter {
 public:
  static constexpr int kRingSize = 30;

  // Takes one frame that came dtMs after the previous one (frames of no length are skipped).
  void frame(double dtMs);
  // "FPS: " rate "(min: " lowest ")" — nothing before the first frame.
  std::string rateText() const;
  // "Mem: " texture bytes / 1,000,000 " mb".
  static std::string memoryText(std::int64_t textureBytes);

 private:
  std::array<std::optional<int>, kRingSize> ring_{};
  int next_ = 0;
  std::optional<int> last_;
};

class FrameRateOverlay {
 public:
  // Makes the overlay on first request and gives it; later requests give the same one.
  std::shared_ptr<platform::Group> create();
  bool created() const { return group_ != nullptr; }

 private:
  void update(double dtMs);

  FrameRateMeter meter_;
  std::shared_ptr<platform::Group> group_;
  std::shared_ptr<platform::Text> rate_;
  std::shared_ptr<platform::Text> memory_;
  platform::ListenerId listener_;
};

// The process-wide overlay, `fps` of the start-up's managers.
FrameRateOverlay& fps();
