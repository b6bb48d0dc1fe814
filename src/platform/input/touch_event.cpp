/*
 * Maps touch phases to their text names and back through one table searched from the top, so both
 * directions agree; a new phase needs a row here or it reads as "unknown".
 */
#include "platform/input/touch_event.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<TouchPhase, std::string_view>, 4> kPhaseNames{{
    {TouchPhase::Began, "began"},
    {TouchPhase::Moved, "moved"},
    {TouchPhase::Ended, "ended"},
    {TouchPhase::Cancelled, "cancelled"},
}};
}  // namespace

std::string_view touchPhaseName(TouchPhase phase) {
  for (const auto& [p, name] : kPhaseNames) {
    if (p == phase) return name;
  }
  return "unknown";
}

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
  for (const auto& [p, n] : kPhaseNames) {
    if (n == name) return p;
  }
  // Names match exactly, case included: "Began" gives nothing.
  return std::nullopt;
}

}  // namespace platform
