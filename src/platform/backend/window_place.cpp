/*
 * Turns a window's place into JSON text and back. A missing or unusable size, or a named display
 * that is absent, gives no place at all, while a bad position costs only the position.
 * encodeWindowPlace writes the same keys that decodeWindowPlace looks up, so the two must change
 * together.
 */
#include "platform/backend/window_place.h"

#include <algorithm>

#include "platform/json.h"

namespace platform {

namespace {

// A whole number within an int's range, or nothing.
std::optional<int> wholeField(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<long long>();
  // The bound of 65536 either way is wider than any size allowed, since positions use this too,
  // yet small enough that x + width cannot overflow an int.
  if (value < -kMaxWindowSide * 4LL || value > kMaxWindowSide * 4LL) return std::nullopt;
  return static_cast<int>(value);
}

// At least this much of the window must lie on a display for its title bar to be reachable.
constexpr int kVisibleEnough = 48;

bool onSomeDisplay(int x, int y, int width, int height, const std::vector<DisplayArea>& displays) {
  return std::any_of(displays.begin(), displays.end(), [&](const DisplayArea& d) {
    // The overlap on one axis, negative when the two are apart. A window 800 wide at x = -750
    // shows 50 units on a display starting at 0 and passes; at x = -760 it shows 40 and fails.
    const int across = std::min(x + width, d.x + d.width) - std::max(x, d.x);
    const int down = std::min(y + height, d.y + d.height) - std::max(y, d.y);
    return across >= kVisibleEnough && down >= kVisibleEnough;
  });
}

}  // namespace

// Writes `problem` only when something is wrong, so the caller must pass it in empty.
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
  // An empty or absent name skips this check, as encodeWindowPlace writes "" for an unknown
  // display.
  if (!place.display.empty() &&
      std::none_of(displays.begin(), displays.end(),
                   [&](const DisplayArea& d) { return d.name == place.display; })) {
    problem = "the display \"" + place.display + "\" is gone";
    return std::nullopt;
  }
  const auto x = wholeField(object, "x");
  const auto y = wholeField(object, "y");
  // A position counts only as a pair; with one of the two missing, both stay unset and no problem
  // is reported.
  if (x && y) {
    if (onSomeDisplay(*x, *y, place.width, place.height, displays)) {
      place.x = x;
      place.y = y;
    } else {
      // Here a place is still returned, so a filled `problem` alone does not mean that decoding
      // failed.
      problem = "the remembered position is off every display; the window is centred";
    }
  }
  return place;
}

std::string encodeWindowPlace(const WindowPlace& place) {
  Json object = Json::object();
  if (place.x && place.y) {
    object["x"] = *place.x;
    object["y"] = *place.y;
  }
  object["width"] = place.width;
  object["height"] = place.height;
  object["fullscreen"] = place.fullscreen;
  object["display"] = place.display;
  return dumpJson(object, 1) + "\n";
}

}  // namespace platform
