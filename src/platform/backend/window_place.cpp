/*
 * Turns the remembered window place into JSON text and back, and works out the largest box a new
 * window can take. Decoding treats faults in two ways: a bad size or a display that is gone
 * rejects the whole text, while a bad frame, flag or position is merely left out. The field
 * helpers give nothing for a value that is absent, of the wrong type or out of range, and leave it
 * to decodeWindowPlace() to decide what that means. fittedWindow() is plain arithmetic and uses
 * none of this.
 */
#include "platform/backend/window_place.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/json.h"

namespace platform {

namespace {

// A whole number within an int's range, or nothing.
std::optional<int> wholeField(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<long long>();
  // The limit is 65536 either way, tested before the cast so that the value fits an int and sums
  // such as x + width stay far from overflow. Negative values pass, because a display may lie left
  // of or above the desktop's origin.
  if (value < -kMaxWindowSide * 4LL || value > kMaxWindowSide * 4LL) return std::nullopt;
  return static_cast<int>(value);
}

// At least this much of the window must lie on a display for its title bar to be reachable.
constexpr int kVisibleEnough = 48;

// The overlap comes out negative when the boxes lie apart, so that needs no test of its own. On a
// display 1920 wide at 0, a window at x = 1880 shows only 40 units and fails. Both directions must
// pass on the same display; parts on two displays are not added up.
bool onSomeDisplay(int x, int y, int width, int height, const std::vector<DisplayArea>& displays) {
  return std::any_of(displays.begin(), displays.end(), [&](const DisplayArea& d) {
    const int across = std::min(x + width, d.x + d.width) - std::max(x, d.x);
    const int down = std::min(y + height, d.y + d.height) - std::max(y, d.y);
    return across >= kVisibleEnough && down >= kVisibleEnough;
  });
}

// The frame member of a place file: four whole numbers in range, or nothing.
std::optional<FrameExtents> frameField(const Json& object) {
  const auto found = object.find("frame");
  if (found == object.end() || !found->is_object()) return std::nullopt;
  FrameExtents frame;
  const std::pair<const char*, int*> sides[] = {{"left", &frame.left},
                                                {"right", &frame.right},
                                                {"top", &frame.top},
                                                {"bottom", &frame.bottom}};
  // The pairs point into `frame`, so the loop fills it in place; one bad side gives up the whole
  // frame.
  for (const auto& [name, side] : sides) {
    const auto value = wholeField(*found, name);
    if (!value || *value < 0 || *value > kMaxFrameSide) return std::nullopt;
    *side = *value;
  }
  return frame;
}

}  // namespace

// `problem` is written only when there is something to report and is not cleared here, so the
// caller should pass it in empty.
std::optional<WindowPlace> decodeWindowPlace(std::string_view text,
                                             const std::vector<DisplayArea>& displays,
                                             std::string& problem) {
  const auto parsed = parseJson(text);
  if (!parsed || !parsed->is_object()) {
    problem = "not a window state (not a JSON object)";
    return std::nullopt;
  }
  const Json& object = *parsed;
  WindowPlace place;
  const auto width = wholeField(object, "width");
  const auto height = wholeField(object, "height");
  if (!width || !height) {
    problem = "not a window state (no whole width and height)";
    return std::nullopt;
  }
  if (std::min(*width, *height) < kMinWindowSide || std::max(*width, *height) > kMaxWindowSide) {
    problem = "a window size of " + std::to_string(*width) + " x " + std::to_string(*height) +
              " is out of range";
    return std::nullopt;
  }
  place.width = *width;
  place.height = *height;
  if (const auto full = object.find("fullscreen"); full != object.end() && full->is_boolean()) {
    place.fullscreen = full->get<bool>();
  }
  if (const auto name = object.find("display"); name != object.end() && name->is_string()) {
    place.display = name->get<std::string>();
  }
  // A place saved without a display name skips this check and can still be restored.
  if (!place.display.empty() &&
      std::none_of(displays.begin(), displays.end(),
                   [&](const DisplayArea& d) { return d.name == place.display; })) {
    problem = "the display \"" + place.display + "\" is gone";
    return std::nullopt;
  }
  place.frame = frameField(object);
  const auto x = wholeField(object, "x");
  const auto y = wholeField(object, "y");
  // A lone x or y counts as no position at all, and no problem is reported for it.
  if (x && y) {
    if (onSomeDisplay(*x, *y, place.width, place.height, displays)) {
      place.x = x;
      place.y = y;
    } else {
      problem = "the remembered position is off every display; the window is centred";
    }
  }
  return place;
}

std::string encodeWindowPlace(const WindowPlace& place) {
  Json object = Json::object();
  // Written only as a pair, since decoding ignores one without the other.
  if (place.x && place.y) {
    object["x"] = *place.x;
    object["y"] = *place.y;
  }
  object["width"] = place.width;
  object["height"] = place.height;
  object["fullscreen"] = place.fullscreen;
  object["display"] = place.display;
  if (place.frame) {
    object["frame"] = {{"left", place.frame->left},
                       {"right", place.frame->right},
                       {"top", place.frame->top},
                       {"bottom", place.frame->bottom}};
  }
  return dumpJson(object, 1) + "\n";
}

// Tries the full height first and falls back to the full width. A usable area of 1920 x 1040 with
// kGuessedFrame and aspect 1.5 gives height 1040 - 36 = 1004 and width 1506, which fits. The
// aspect must be above zero, as the fallback divides by it.
WindowBox fittedWindow(const DisplayArea& usable, const FrameExtents& frame, double aspect) {
  const int across = frame.left + frame.right;
  const int down = frame.top + frame.bottom;
  // The minimum side wins over the usable area, so on a very small one the window may stick out.
  int height = std::max(usable.height - down, kMinWindowSide);
  int width = static_cast<int>(std::lround(height * aspect));
  if (width + across > usable.width) {  // a display wider than tall may still be too narrow
    width = std::max(usable.width - across, kMinWindowSide);
    height = static_cast<int>(std::lround(width / aspect));
  }
  // Centres the outer box, frame included, then steps in by the left and top sides to the window's
  // own corner: x is 203 + 4 = 207 in the example above.
  return {usable.x + (usable.width - width - across) / 2 + frame.left,
          usable.y + (usable.height - height - down) / 2 + frame.top, width, height};
}

}  // namespace platform
