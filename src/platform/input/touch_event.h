// The events the input dispatcher gives display objects. Positions are content coordinates; a
// handler converts them with contentToLocal when it needs its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/display/geometry.h"

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// "began", "moved", "ended", "cancelled".
std::string_view touchPhaseName(TouchPhase phase);
std::optional<TouchPhase> touchPhaseFromName(std::string_view name);

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0;  // where the finger is now
  double y = 0;
  double xStart = 0;  // where this touch began
  double yStart = 0;
  int touchId = 0;                  // one per finger; the mouse is touch 0
  std::int64_t timeMs = 0;          // the loop clock's milliseconds
  DisplayObject* target = nullptr;  // the object receiving the event, valid during the call
  // True when the object is receiving this event because it took the touch when it began,
  // wherever the finger is now.
  bool focused = false;

  bool began() const { return phase == TouchPhase::Began; }
  bool ended() const { return phase == TouchPhase::Ended; }
};

// A touch that ended close to where it began.
struct TapEvent {
  double x = 0;
  double y = 0;
  int numTaps = 1;  // 2 for a second tap close by, soon after the first
  std::int64_t timeMs = 0;
  DisplayObject* target = nullptr;
};

}  // namespace platform
