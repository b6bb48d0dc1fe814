// Where the window was: its size and position in the desktop's units, whether it was fullscreen
// and on which display, remembered between runs in "window.json" of the documents folder (apart
// from the game's settings: it belongs to this machine's desktop, not to the player's progress).
//
// Positions are the window's own (its content's top-left corner), as the desktop reports them.
// A window manager draws a frame (title bar, borders) around it and, asked to open a window at a
// position, puts the frame's corner there; so the frame last seen is remembered too, and a window
// is opened that much further up and left to land where it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kWindowPlaceFile = "window.json";

// The frame a window manager draws around a window: how far it reaches out on each side.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const FrameExtents&) const = default;
};

// No frame is thicker than this; a file saying otherwise is not believed.
inline constexpr int kMaxFrameSide = 256;

struct WindowPlace {
  std::optional<int> x;  // none: centred on the display
  std::optional<int> y;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  std::string display;                // the display's name, "" when unknown
  std::optional<FrameExtents> frame;  // the window manager's frame when last seen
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

// A window's own box (without its frame) in desktop units.
struct WindowBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowBox&) const = default;
};

// Until a window manager has framed the window, its frame is taken to be a title bar and a thin
// border of about this size.
inline constexpr FrameExtents kGuessedFrame{4, 4, 28, 8};

// The largest window of the given aspect (width / height) whose frame fits the usable area (the
// display less its panels), centred there: the window's own box, inside that frame.
WindowBox fittedWindow(const DisplayArea& usable, const FrameExtents& frame, double aspect);

}  // namespace platform
