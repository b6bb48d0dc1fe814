// Where the window was: its size and position in the desktop's units, whether it was fullscreen
// and on which display, remembered between runs in "window.json" of the documents folder (apart
// from the game's settings: it belongs to this machine's desktop, not to the player's progress).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kWindowPlaceFile = "window.json";

struct WindowPlace {
  std::optional<int> x;  // none: centred on the display
  std::optional<int> y;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  std::string display;  // the display's name, "" when unknown
};

// A display as the desktop has it now: its name and its box.
struct DisplayArea {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Sizes outside this range are no window anyone left behind.
inline constexpr int kMinWindowSide = 120;
inline constexpr int kMaxWindowSide = 16384;

// The remembered place in a file's text, checked against the displays there are now. Nothing,
// with `problem` saying why, when the text is not such a place (not JSON, fields missing or of
// the wrong type, sizes out of range) or names a display that is gone. A place off every display
// keeps its size and state but loses its position, and `problem` says so.
std::optional<WindowPlace> decodeWindowPlace(std::string_view text,
                                             const std::vector<DisplayArea>& displays,
                                             std::string& problem);
// The file's text for a place.
std::string encodeWindowPlace(const WindowPlace& place);

}  // namespace platform
