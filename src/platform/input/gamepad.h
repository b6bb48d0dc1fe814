// Gamepads through SDL's game controller interface, plugged in and out at any time. The D-pad
// and the left stick move the focus ring (held, they repeat), A presses its button, B goes back
// as Escape does, Start, X and Y press the buttons the game names for them (play or continue,
// remove, reveal), the shoulder buttons step the ring through the game's key pad. The game's
// vibration becomes a short rumble on every pad that has a motor.
//
// A virtual pad (SDL's virtual joystick) stands in for hardware in scripts and tests.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/focus_order.h"

namespace platform {

enum class PadButton { Up, Down, Left, Right, A, B, X, Y, Start, LeftShoulder, RightShoulder };

// "up", "down", "left", "right", "a", "b", "x", "y", "start", "lb", "rb"; nothing otherwise.
std::optional<PadButton> padButtonNamed(std::string_view name);

class Gamepads {
 public:
  // A held direction moves again after this, then every kRepeatMs.
  static constexpr std::int64_t kRepeatDelayMs = 400;
  static constexpr std::int64_t kRepeatMs = 120;
  // How far the stick must lean (of 32767) to count as a direction.
  static constexpr int kStickLean = 16000;
  static constexpr std::uint32_t kRumbleMs = 200;

  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads() { reset(); }
  // Closes every pad and the virtual one, and forgets the game's hooks (a fresh run).
  void reset();

  // Starts SDL's game controller interface (it opens the pads already plugged in as their
  // device events arrive); false when SDL cannot.
  bool start();
  // An SDL event: a pad plugged in or out, a button, the left stick. True when it was a pad's.
  bool handle(const SDL_Event& event);
  // Takes the pad events waiting in SDL's queue (a run without a window's event loop).
  void pump();
  // What a pad's button does.
  void press(PadButton button);
  // Moves again for a direction held long enough; run every frame.
  void repeat(std::int64_t nowMs);
  // A short rumble on every open pad that can.
  void rumble();
  int open() const { return static_cast<int>(controllers_.size()); }
  bool holding() const { return dpad_ || stick_; }
  // Rumbles the virtual pad was asked for.
  int virtualRumbles() const { return virtualRumbles_; }

  // The buttons Start, X and Y press, by id, the first present on screen.
  std::function<std::vector<std::string>(PadButton button)> namedButtons;
  // Which of the ring's targets are the key pad's letters (the shoulder buttons step over them).
  std::function<bool(const std::string& id)> isPadKey;

  // The virtual pad: plugged in, a button pressed and released, unplugged. False (with SDL's
  // reason in `problem`) when SDL cannot.
  bool attachVirtual();
  bool pressVirtual(PadButton button);
  bool detachVirtual();
  std::string problem;

 private:
  void held(std::optional<FocusDirection> direction, std::int64_t nowMs);

  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::optional<FocusDirection> stick_;
  std::optional<FocusDirection> dpad_;
  std::int64_t nextRepeatMs_ = 0;
  int virtualIndex_ = -1;
  SDL_Joystick* virtual_ = nullptr;
  bool started_ = false;
  int virtualRumbles_ = 0;
};

// The process-wide gamepads.
Gamepads& gamepads();

}  // namespace platform
