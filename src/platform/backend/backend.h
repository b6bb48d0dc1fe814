// What a backend provides, and the one way every backend is run. The game cannot tell which one
// runs it: the window (backend/window_backend: an SDL window, the real clock), the headless one
// (backend/headless_backend: an offscreen surface, a manual clock, driven by a script or a test)
// and, in the browser build, a canvas whose frames the page's animation loop calls. A new backend
// is one folder (or one file here) that fills in this class; runBackend does the rest.
//
//   HeadlessBackend headless;
//   return platform::runBackend(headless, {.start = startGame, .script = runMyScript});
//
// Rules that hold for every backend:
// - open() starts the engine (startEngine) on the backend's clock: its own for a player's run, a
//   manual one when a script drives (the clock then moves only while frames() runs).
// - The engine runs on one thread; events, timers, tweens and network callbacks reach it through
//   the loop (loop.h) one after another, on whatever thread the backend's frames run.
// - A frame is: the host's events handed to the engine, the clock advanced, the display tree
//   drawn into the output and presented. A backend may skip frames in which nothing is due (the
//   window rests in its event wait); it never draws between the steps of one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Driver;

class Backend {
 public:
  virtual ~Backend() = default;

  // ---- Output and clock ------------------------------------------------------------------------
  // Opens the output (a window, an offscreen surface, a canvas), starts the engine on the clock
  // (`scripted`: a manual one) and attaches the screen to the output's renderer, and makes real
  // the services the host has (the window: fullscreen on F11, its place in the state dump). A
  // line saying why when there is no output.
  virtual std::optional<std::string> open(bool scripted) = 0;
  // Once the application has started: what the host shows of it (the window's title and icon).
  virtual void started() {}
  // Detaches the screen, keeps what the host keeps (the window's place) and closes the output.
  virtual void close() = 0;

  // ---- Frames: events, clock, draw, present ----------------------------------------------------
  // The player's run: frames until the output is closed or the loop is asked to quit (the window
  // sleeps until the next due work or event; the browser hands its frame to the page and
  // returns). Gives the exit code; a backend without a player says so and gives 2.
  virtual int play() = 0;
  // A script's wait: frames for `ms` of the manual clock, at the backend's pace. False once the
  // output was closed meanwhile.
  virtual bool frames(std::int64_t ms) = 0;
};

// The application a backend runs.
struct AppRun {
  // Starts the application once the engine runs; false when it cannot (the run ends with 1).
  std::function<bool()> start;
  // When set, a script drives the run through the driver instead of a player, on a manual clock;
  // its result is the exit code.
  std::function<int(Driver& driver)> script;
};

// Runs the application on the backend: open, start, the Start event, the player's frames or the
// script, the Exit event, close. Gives the exit code (1 with a line on stderr when the output
// cannot be opened or the application cannot start).
int runBackend(Backend& backend, const AppRun& app);

}  // namespace platform
