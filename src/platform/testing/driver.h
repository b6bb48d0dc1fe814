// The headless driver: runs the engine on a manual clock and does what a player would, by element
// id or by position. Unit tests use it from C++; scripts (script.h) reach the same steps by name.
// Every step either succeeds or says why it could not be done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/geometry.h"
#include "platform/input/touch_event.h"
#include "platform/json.h"

namespace platform {

class DisplayObject;
class ManualClock;
class HeadlessBackend;

// The result of one step: empty when it worked, otherwise why not.
struct Outcome {
  std::string error;
  bool ok() const { return error.empty(); }
  static Outcome fine() { return {}; }
  static Outcome fail(std::string why) { return {std::move(why)}; }
};

class Driver {
 public:
  // The touch scripts and tests use (the mouse's, touch 0).
  static constexpr int kTouchId = 0;

  // Opens a headless backend of its own (backend/headless_backend.h): a fresh engine run on a
  // manual clock, drawing into an offscreen surface of the content area's size.
  Driver();
  // Drives a run that a window backend has started on a manual clock: `frames` runs the window's
  // frames for that many milliseconds of the clock (false once the window was closed).
  // `away` lets that many seconds of wall clock pass while the application is suspended (for
  // `background` on a run that has no manual clock).
  using Frames = std::function<bool(std::int64_t ms)>;
  using Away = std::function<void(std::int64_t seconds)>;
  explicit Driver(Frames frames, Away away = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Advances the clock by ms, running frames at 30 a second. Fails when a window running the
  // script was closed meanwhile.
  Outcome wait(std::int64_t ms);
  // Presses and releases the centre of the top-most visible element with that id. Fails when
  // there is none, when the screen is changing, or when something else above it took the press.
  Outcome tap(std::string_view id);
  // A raw touch phase at a point in content coordinates.
  Outcome touch(Point at, TouchPhase phase);
  // Types text into the focused text field.
  Outcome type(std::string_view text);
  // Presses a physical key by its SDL name ("A", "Backspace", "Escape", "Return", "F11"; "Alt+"
  // in front holds Alt), as the window's keyboard would: a key that types a character also
  // types it (lower case, as without Shift), so letters reach a text field or the screen. Fails
  // for a name SDL does not know. F11 does something only in a window.
  Outcome key(std::string_view name);
  // The virtual gamepad: "attach" plugs it in, "detach" unplugs it, a button's name (up, down,
  // left, right, a, b, x, y, start, lb, rb) presses and releases it.
  Outcome pad(std::string_view what);
  // Presses button `button` (1-based) of the open alert.
  Outcome answerAlert(int button);
  // Suspends the application, lets `seconds` of wall-clock time pass, and resumes it.
  Outcome background(std::int64_t seconds);

  // The state as StateDump gives it; dump writes it to a file (indented).
  Json state() const;
  Outcome dump(const std::filesystem::path& file) const;
  // Draws the current frame and writes it as PNG (or JPEG, by the name's ending).
  Outcome screenshot(const std::filesystem::path& file) const;

  // The top-most visible object with that id among what a script can reach (the native layer's
  // dialogs included), or null.
  static std::shared_ptr<DisplayObject> findVisible(std::string_view id);

  ManualClock& clock();

 private:
  std::unique_ptr<HeadlessBackend> headless_;  // the driver's own run, when it has one
  Frames frames_;
  Away away_;
};

}  // namespace platform
