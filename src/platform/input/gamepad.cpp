/*
 * Turns SDL controller events into moves and presses of the focus ring, and into Escape. Events
 * come in through `handle`, from a caller or from `pump`, which does nothing until `start` has
 * succeeded. Buttons go on to `press` and the left stick to `held`; both kinds of input leave a
 * held direction behind, and `repeat` moves the ring again from it, on one timer they share. The
 * virtual pad feeds SDL itself, so its presses come back through the same queue and the same
 * `handle` as those of hardware.
 */
#include "platform/input/gamepad.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/input/focus_ring.h"
#include "platform/input/key_router.h"
#include "platform/loop.h"
#include "platform/process_state.h"

namespace platform {

namespace {

// The size must match the rows: a larger one would add rows with an empty name and the first
// button, so that "" would be read as Up.
constexpr std::array<std::pair<std::string_view, PadButton>, 11> kNames{{
    {"up", PadButton::Up},
    {"down", PadButton::Down},
    {"left", PadButton::Left},
    {"right", PadButton::Right},
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"x", PadButton::X},
    {"y", PadButton::Y},
    {"start", PadButton::Start},
    {"lb", PadButton::LeftShoulder},
    {"rb", PadButton::RightShoulder},
}};

// Gives nothing for a button without a role here; `handle` still reports its event as a pad's.
std::optional<PadButton> fromSdl(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    default:
      return std::nullopt;
  }
}

// The inverse of `fromSdl`. A virtual press goes out through this and comes back through that, so
// a button added to one needs its row in the other.
SDL_GameControllerButton toSdl(PadButton button) {
  switch (button) {
    case PadButton::Up:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::Down:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::Left:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::Right:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case PadButton::A:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B:
      return SDL_CONTROLLER_BUTTON_B;
    case PadButton::X:
      return SDL_CONTROLLER_BUTTON_X;
    case PadButton::Y:
      return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case PadButton::LeftShoulder:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::RightShoulder:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  }
  // Reached only by a value outside the enum; without a default case, compilers can warn when a
  // new button has no row.
  return SDL_CONTROLLER_BUTTON_INVALID;
}

std::optional<FocusDirection> directionOf(PadButton button) {
  switch (button) {
    case PadButton::Up:
      return FocusDirection::Up;
    case PadButton::Down:
      return FocusDirection::Down;
    case PadButton::Left:
      return FocusDirection::Left;
    case PadButton::Right:
      return FocusDirection::Right;
    default:
      return std::nullopt;
  }
}

// The stick's lean as a direction: the axis leaning further wins.
std::optional<FocusDirection> stickDirection(int x, int y) {
  // Each axis is tested alone, so a diagonal lean of (15000, 15000) is still no direction, though
  // it is about 21200 long.
  if (std::abs(x) < Gamepads::kStickLean && std::abs(y) < Gamepads::kStickLean) return std::nullopt;
  // A tie goes to the horizontal: (-20000, 20000) is Left, while (18000, -20000) is Up, as SDL's y
  // axis grows downwards.
  if (std::abs(x) >= std::abs(y)) return x < 0 ? FocusDirection::Left : FocusDirection::Right;
  return y < 0 ? FocusDirection::Up : FocusDirection::Down;
}

}  // namespace

std::optional<PadButton> padButtonNamed(std::string_view name) {
  for (const auto& [named, button] : kNames) {
    if (named == name) return button;
  }
  return std::nullopt;
}

bool Gamepads::start() {
  // SDL counts the starts of a subsystem, and `reset` quits it once, so it must be started only
  // once.
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    problem = SDL_GetError();
    return false;
  }
  started_ = true;
  return true;
}

// Handles are closed before the subsystem that owns them quits, and the virtual joystick is closed
// before it is detached. It can run repeatedly, or without a `start`, as each step checks or
// clears its own state.
void Gamepads::reset() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  if (virtual_) SDL_JoystickClose(virtual_);
  virtual_ = nullptr;
  if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
  virtualIndex_ = -1;
  virtualRumbles_ = 0;
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
  stick_.reset();
  dpad_.reset();
  namedButtons = nullptr;
  isPadKey = nullptr;
  problem.clear();
}

bool Gamepads::handle(const SDL_Event& event) {
  const std::int64_t now = loop().clock().millis();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index in this event only; in the others handled here it is the
      // instance id, which is the key of `controllers_`.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (controllers_.contains(id)) {
          // SDL counts the opens of a pad, so this drops the extra one and leaves the stored
          // handle open.
          SDL_GameControllerClose(controller);  // the same pad announced twice
        } else {
          controllers_[id] = controller;
        }
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto button = fromSdl(event.cbutton.button)) {
        press(*button);
        if (const auto direction = directionOf(*button)) {
          // `press` has already moved the ring once. Held from 1000 ms, the direction is due again
          // at 1400, then 1520, 1640 and so on.
          dpad_ = direction;
          nextRepeatMs_ = now + kRepeatDelayMs;
        }
      }
      return true;
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = fromSdl(event.cbutton.button); button && directionOf(*button)) {
        // Only the direction pressed last repeats. With Up held and then Right, letting go of Up
        // leaves Right repeating.
        if (dpad_ == directionOf(*button)) dpad_.reset();
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
          event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return true;
      }
      auto found = controllers_.find(event.caxis.which);
      if (found == controllers_.end()) return true;
      // The event carries one axis, but the direction depends on both, so both are read from the
      // pad as they stand now.
      const auto lean =
          stickDirection(SDL_GameControllerGetAxis(found->second, SDL_CONTROLLER_AXIS_LEFTX),
                         SDL_GameControllerGetAxis(found->second, SDL_CONTROLLER_AXIS_LEFTY));
      held(lean, now);
      return true;
    }
    default:
      return false;
  }
}

void Gamepads::held(std::optional<FocusDirection> direction, std::int64_t nowMs) {
  // The stick sends many events while it leans; those that keep the direction must neither move
  // the ring again nor put off the next repeat.
  if (direction == stick_) return;
  stick_ = direction;
  if (!direction) return;
  focusRing().move(*direction);
  nextRepeatMs_ = nowMs + kRepeatDelayMs;
}

void Gamepads::repeat(std::int64_t nowMs) {
  // The D-pad wins over the stick when both are held.
  const auto direction = dpad_ ? dpad_ : stick_;
  if (!direction || nowMs < nextRepeatMs_) return;
  focusRing().move(*direction);
  // Counted from now and not from the time it was due, so a slow frame costs moves and causes no
  // burst: due at 1400 but run at 1700, the next is due at 1820.
  nextRepeatMs_ = nowMs + kRepeatMs;
}

void Gamepads::pump() {
  if (!started_) return;
  // SDL_PeepEvents does not poll the devices, so their state has to be turned into queued events
  // first.
  SDL_GameControllerUpdate();
  SDL_Event event;
  // The range spans only the controller events; window, keyboard and touch events stay queued for
  // whoever reads them.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                        SDL_CONTROLLERSENSORUPDATE) > 0) {
    handle(event);
  }
  // The joystick layer's own events say nothing the controller events do not.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

void Gamepads::press(PadButton button) {
  if (const auto direction = directionOf(button)) {
    focusRing().move(*direction);
    return;
  }
  switch (button) {
    case PadButton::A:
      // The ring presses only while it shows, so it is shown first and a single A is enough.
      if (!focusRing().shown()) focusRing().show();
      focusRing().press();
      return;
    case PadButton::B:
      // The Escape takes the keyboard's route, so a focused text field or an open alert can take
      // it before a screen does.
      focusRing().hide();
      keys().pressed(EditKey::Escape);
      return;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
      // The left shoulder steps backwards. Without the hook neither shoulder does anything.
      if (isPadKey) focusRing().stepAmong(isPadKey, button == PadButton::LeftShoulder);
      return;
    default:
      break;
  }
  // Start, X and Y: the buttons the game names, the first on screen.
  if (!namedButtons) return;
  // `pressId` is false for an id that is no target now, so the order of the list is the order of
  // preference.
  for (const std::string& id : namedButtons(button)) {
    if (focusRing().pressId(id)) return;
  }
}

void Gamepads::rumble() {
  for (auto& [id, controller] : controllers_) {
    // About three quarters of full strength on both motors. The result is ignored, so a pad that
    // cannot rumble does not stop the others.
    SDL_GameControllerRumble(controller, 0xC000, 0xC000, kRumbleMs);
  }
}

bool Gamepads::attachVirtual() {
  if (!start()) return false;
  if (virtualIndex_ >= 0) {
    problem = "a virtual pad is already plugged in";
    return false;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "wordpic virtual pad";
  // SDL hands this pointer back to the rumble callback, so the object must stay where it is while
  // the pad is attached.
  desc.userdata = this;
  desc.Rumble = [](void* self, Uint16, Uint16) {
    ++static_cast<Gamepads*>(self)->virtualRumbles_;
    return 0;
  };
  virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (virtualIndex_ < 0) {
    problem = SDL_GetError();
    return false;
  }
  virtual_ = SDL_JoystickOpen(virtualIndex_);
  // Takes the event that announces the pad, so `handle` opens it as it would a real one.
  pump();
  return true;
}

bool Gamepads::pressVirtual(PadButton button) {
  if (!virtual_) {
    problem = "no virtual pad is plugged in (pad attach)";
    return false;
  }
  const auto sdlButton = toSdl(button);
  SDL_JoystickSetVirtualButton(virtual_, sdlButton, SDL_PRESSED);
  // The virtual button's state becomes an event only at an update. Without a pump between the two
  // settings, the release would overwrite the press and nothing would be seen.
  pump();
  SDL_JoystickSetVirtualButton(virtual_, sdlButton, SDL_RELEASED);
  // Taking the release here also ends a D-pad hold, so a scripted press moves the ring once and
  // does not repeat.
  pump();
  return true;
}

bool Gamepads::detachVirtual() {
  if (virtualIndex_ < 0) {
    problem = "no virtual pad is plugged in";
    return false;
  }
  if (virtual_) SDL_JoystickClose(virtual_);
  virtual_ = nullptr;
  SDL_JoystickDetachVirtual(virtualIndex_);
  virtualIndex_ = -1;
  // Takes the removal event, on which `handle` closes the controller opened for this pad and
  // forgets it.
  pump();
  return true;
}

Gamepads& gamepads() {
  static ProcessInstance<Gamepads> instance("gamepads", Layer::Platform, StateScope::Process,
                                            [](Gamepads& pads) { pads.reset(); });
  return *instance;
}

}  // namespace platform
