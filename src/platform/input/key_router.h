// Where the physical keyboard's keys go. Tab, Shift+Tab and the arrow keys move the focus ring
// (focus_ring.h), and while it shows, Enter and Space press its button before anything else
// hears them. Otherwise: a focused text field takes them all (keyboard.h); then
// the top alert (Escape answers its cancel button where it has one, Enter its default button);
// then a native page (an ad: `nativePage`, which closes it or ignores the key); then nothing
// while something else native covers the screen or a scene transition runs; then
// the layer above the scenes (the popup manager sets `overlay`: an open popup takes every key,
// whether it means something there or not); then the current scene. A key nobody takes does
// nothing.
#pragma once

#include <SDL_keyboard.h>

#include <functional>
#include <string_view>

#include "platform/input/key_press.h"
#include "platform/input/keyboard.h"

namespace platform {

class KeyRouter {
 public:
  // Text from the keyboard's layout or input method; each character is a key of its own.
  void typed(std::string_view text);
  // An editing key went down.
  void pressed(EditKey key);
  // A physical key went down (`repeat` when it is held): the editing keys go on as `pressed`
  // (only Backspace repeats), Tab and the arrows go to the focus ring (held, they repeat), F11 and
  // Alt+Enter ask for `toggleFullscreen`. Letters are not handled here: they come as text.
  void keyDown(const SDL_Keysym& key, bool repeat);

  // Offered every key before the current scene; true when it took the key.
  std::function<bool(const KeyPress& key)> overlay;
  // Offered every key before anything below the alerts: a full-screen page of a service (an ad)
  // takes every key while it is up; true when it took the key.
  std::function<bool(const KeyPress& key)> nativePage;
  // Switches the window between desktop fullscreen and its window; unset without a window.
  std::function<void()> toggleFullscreen;

 private:
  void route(const KeyPress& key);
};

// The process-wide key router.
KeyRouter& keys();

// Answers the top alert for a key; true when an alert is open (it takes every key).
bool alertTakesKey(const KeyPress& key);
// Whether something of the native layer (an ad page, the activity indicator) lies over the
// middle of the screen, taking its touches.
bool nativeCoversScreen();

}  // namespace platform
