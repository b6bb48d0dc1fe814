/*
 * Translates SDL events into calls on the engine's shared objects: touches go to input(), text and
 * key presses to keys(), controller events to gamepads(), quit requests and system events to
 * loop(). handle() picks a branch by event type and lets a private method do the longer jobs. Two
 * flags carry state from one event to the next: mouseDown_ pairs the start of a mouse touch with
 * its end, and suspended_ lets suspend() and resume() act once per change. The static tests only
 * classify an event and touch no state.
 */
#include "platform/backend/window_events.h"

#include "platform/display_config.h"
#include "platform/input/focus_ring.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/key_router.h"
#include "platform/loop.h"

namespace platform {

namespace {
// Finger touches get ids of their own, clear of the mouse's touch 0.
constexpr int kFirstFingerTouch = 1;

// The mask keeps the low 16 bits of SDL's 64-bit id, so the result lies between 1 and 65536 and
// cannot meet the mouse's 0. Finger 0x10002, for example, becomes touch 3.
int fingerTouchId(SDL_FingerID finger) {
  return kFirstFingerTouch + static_cast<int>(finger & 0xffff);
}
}  // namespace

// A window side of zero leaves its coordinate unscaled, which avoids a division by zero. With a
// window 800 wide and an output 1600 wide, x = 100 becomes pixel 200 before ContentMapping takes
// over.
Point WindowGeometry::toContent(double windowX, double windowY) const {
  // Window units to output pixels (HiDPI), then pixels to content units, each axis by itself.
  const double pixelX = window.width > 0 ? windowX * output.width / window.width : windowX;
  const double pixelY = window.height > 0 ? windowY * output.height / window.height : windowY;
  return ContentMapping{content, output, keepAspect}.toContent({pixelX, pixelY});
}

bool WindowEvents::handle(const SDL_Event& event, const WindowGeometry& geometry) {
  switch (event.type) {
    case SDL_QUIT:
      loop().requestQuit();
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      mouse(event, geometry);
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      finger(event, geometry);
      return false;
    case SDL_TEXTINPUT:
      keys().typed(event.text.text);
      return false;
    case SDL_KEYDOWN:
      key(event.key);
      return false;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      gamepads().handle(event);
      return false;
    case SDL_WINDOWEVENT:
      return window(event.window);
    case SDL_APP_WILLENTERBACKGROUND:
      suspend();
      return false;
    case SDL_APP_DIDENTERFOREGROUND:
      resume();
      return false;
    default:
      return false;
  }
}

bool WindowEvents::asksRedraw(const SDL_Event& event) {
  // These two are not window events, so they must be tested before the filter below; event.window
  // may be read only once the type is known, since SDL_Event is a union.
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
    default:
      return false;
  }
}

bool WindowEvents::isInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    // Controller buttons and axes count as input too, but plugging a controller in or out does
    // not, although handle() passes both kinds to gamepads().
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

void WindowEvents::mouse(const SDL_Event& event, const WindowGeometry& geometry) {
  // A touch screen also sends mouse events made up from its fingers; those arrive as fingers.
  if (event.type == SDL_MOUSEMOTION) {
    // Motion with no left press on record is dropped, so hovering makes no touch.
    if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    input().touch(TouchPhase::Moved, geometry.toContent(event.motion.x, event.motion.y));
    return;
  }
  // A press of any real mouse button hides the focus ring, even one that the left-button test
  // below turns away.
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
    focusRing().hide();
  }
  const auto& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const Point at = geometry.toContent(button.x, button.y);
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    // A second press with no release between them cancels the old touch first, so Began is not
    // sent twice in a row.
    if (mouseDown_) input().touch(TouchPhase::Cancelled, at);
    mouseDown_ = true;
    input().touch(TouchPhase::Began, at);
  } else if (mouseDown_) {
    // A release that follows suspend() does not get here: the flag was cleared and the touch
    // cancelled there.
    mouseDown_ = false;
    input().touch(TouchPhase::Ended, at);
  }
}

void WindowEvents::finger(const SDL_Event& event, const WindowGeometry& geometry) {
  const auto& f = event.tfinger;  // positions from 0 to 1 across the window
  // Scaling to window units first lets fingers share the mouse's mapping: 0.5 across a window 800
  // wide is 400.
  const Point at = geometry.toContent(f.x * geometry.window.width, f.y * geometry.window.height);
  const int id = fingerTouchId(f.fingerId);
  if (event.type == SDL_FINGERDOWN) focusRing().hide();
  const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
  input().touch(phase, at, id);
}

void WindowEvents::key(const SDL_KeyboardEvent& event) {
  keys().keyDown(event.keysym, event.repeat != 0);
}

void WindowEvents::suspend() {
  if (suspended_) return;
  suspended_ = true;
  // Touches are cancelled before the callback and the system event, and mouseDown_ is cleared with
  // them; otherwise the next mouse motion would send Moved for a touch that has already ended.
  input().cancelAll();
  mouseDown_ = false;
  if (onSuspend) onSuspend();
  loop().emitSystem(SystemEvent::Suspend);
}

void WindowEvents::resume() {
  // A window also reports being shown when it first appears, with no suspension before it; this
  // test drops such events.
  if (!suspended_) return;
  suspended_ = false;
  if (onResume) onResume();
  loop().emitSystem(SystemEvent::Resume);
}

bool WindowEvents::window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      loop().requestQuit();
      return false;
    case SDL_WINDOWEVENT_MINIMIZED:
      suspend();
      return false;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      resume();
      return false;
    // SDL can send both of these for one resize, so the caller may get true twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      return true;
    default:
      return false;
  }
}

}  // namespace platform
