// What the window's events mean to the engine: the mouse (and any touch screen) become touches
// in content coordinates, typed text and keys go to the key router (a text field, an alert, the
// top popup or the screen), closing the window asks the loop to quit, minimising (or a phone's
// move to the background) suspends the application and restoring resumes it.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/display/geometry.h"

namespace platform {

// The window's size in its own units (what mouse events report), the renderer's output in
// pixels (larger on HiDPI screens), and the content area over that output: stretched, or kept
// at its aspect and centred.
struct WindowGeometry {
  Size window;
  Size output;
  Size content;
  bool keepAspect = false;

  // A position in window units as content coordinates.
  Point toContent(double windowX, double windowY) const;
};

class WindowEvents {
 public:
  // Acts on one event. Gives true when it changed the window's size (the renderer must follow).
  bool handle(const SDL_Event& event, const WindowGeometry& geometry);
  bool suspended() const { return suspended_; }
  // Whether the window must be drawn again whole after this event (its pixels were exposed,
  // resized, moved to another display or lost by the renderer).
  static bool asksRedraw(const SDL_Event& event);
  // Whether the event is the player's input (keys, text, mouse buttons and moves, fingers).
  static bool isInput(const SDL_Event& event);

  // Called as the application is suspended, before the event goes out, and as it resumes, before
  // the event goes out (the window's clock stops and starts again).
  std::function<void()> onSuspend;
  std::function<void()> onResume;

 private:
  void mouse(const SDL_Event& event, const WindowGeometry& geometry);
  void finger(const SDL_Event& event, const WindowGeometry& geometry);
  void key(const SDL_KeyboardEvent& event);
  bool window(const SDL_WindowEvent& event);
  void suspend();
  void resume();

  bool mouseDown_ = false;
  bool suspended_ = false;
};

}  // namespace platform
