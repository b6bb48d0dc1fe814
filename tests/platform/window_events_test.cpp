/*
 * Feeds hand-made SDL events to the window layer and checks the touches, keys and system events
 * that come out, without opening a window. WindowEvents.handle() takes each event with the
 * window's geometry, maps mouse points to content coordinates and passes them to the stage, where
 * the fixture's pad records them. FramePace is tested apart from it, as arithmetic on millisecond
 * times that decides when the next frame is drawn. WindowClock wraps another clock and leaves the
 * suspended time out of millis().
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/backend/window_clock.h"
#include "platform/backend/window_events.h"
#include "platform/backend/window_pace.h"
#include "platform/display/group.h"
#include "platform/input/key_router.h"
#include "platform/input/keyboard.h"
#include "platform/input/touch_event.h"

namespace {

using namespace platform;

SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Does not fill in the event's own button state, so a drag can be recognised only from the button
// events handled before it.
SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class WindowEventsTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto pad = stage().add<enginetest::Block>(2000, 2000);
    pad->x = pad->y = 1000;  // covers 0 .. 2000 on both axes
    pad->onTouch = [this](const TouchEvent& e) {
      touches.push_back({e.x, e.y});
      phases.emplace_back(touchPhaseName(e.phase));
      return true;
    };
  }
  WindowEvents events;
  std::vector<Point> touches;
  std::vector<std::string> phases;
};

TEST_F(WindowEventsTest, MouseBecomesTouchMappedThroughTheOutputSize) {
  // The geometry lists the window size in mouse units, the output size in pixels and the content
  // size. Each axis scales by itself from window to content: in the last case 150 * 640 / 300 =
  // 320 and 250 * 1136 / 500 = 568. The pixel count cancels out, so a HiDPI window needs no
  // special treatment here.
  struct Case {
    const char* what;
    WindowGeometry geometry;
    int mouseX, mouseY;
    Point expected;
  } cases[] = {
      {"plain", {{640, 1136}, {640, 1136}, {640, 1136}}, 320, 568, {320, 568}},
      {"HiDPI, twice the pixels", {{320, 568}, {640, 1136}, {640, 1136}}, 160, 284, {320, 568}},
      {"stretched wider", {{800, 1136}, {800, 1136}, {640, 1136}}, 400, 1136, {320, 1136}},
      {"HiDPI and small", {{300, 500}, {600, 1000}, {640, 1136}}, 150, 250, {320, 568}},
  };
  for (const auto& c : cases) {
    touches.clear();
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, c.mouseX, c.mouseY), c.geometry);
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, c.mouseX, c.mouseY), c.geometry);
    ASSERT_EQ(touches.size(), 2u) << c.what;
    EXPECT_NEAR(touches[0].x, c.expected.x, 1e-9) << c.what;
    EXPECT_NEAR(touches[0].y, c.expected.y, 1e-9) << c.what;
  }
}

TEST_F(WindowEventsTest, KeepingTheAspectMapsThroughTheCentredContent) {
  // A 640 x 1136 content on a 1024 x 768 fullscreen: 432.68 wide from x 295.66, the full height.
  struct Case {
    const char* what;
    WindowGeometry geometry;
    int mouseX, mouseY;
    bool lands;
    Point expected;
  } cases[] = {
      {"fullscreen, the middle",
       {{1024, 768}, {1024, 768}, {640, 1136}, true},
       512,
       384,
       true,
       {320, 568}},
      {"fullscreen, near the left edge",
       {{1024, 768}, {1024, 768}, {640, 1136}, true},
       300,
       10,
       true,
       {(300 - 295.661971831) * 1136 / 768, 10 * 1136.0 / 768}},
      {"fullscreen, on the bar",
       {{1024, 768}, {1024, 768}, {640, 1136}, true},
       290,
       384,
       false,
       {}},
      {"a wide window, HiDPI",
       {{800, 400}, {1600, 800}, {640, 1136}, true},
       400,
       200,
       true,
       {320, 568}},
  };
  for (const auto& c : cases) {
    touches.clear();
    // Clears the fixture's large pad and the pad of the case before, so that each touch is
    // recorded once and only within the content.
    stage().removeAll();
    auto pad = stage().add<enginetest::Block>(640, 1136);  // the content area, no more
    pad->x = 320;
    pad->y = 568;
    pad->onTouch = [this](const TouchEvent& e) {
      touches.push_back({e.x, e.y});
      return true;
    };
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, c.mouseX, c.mouseY), c.geometry);
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, c.mouseX, c.mouseY), c.geometry);
    ASSERT_EQ(touches.size(), c.lands ? 2u : 0u) << c.what;
    // Nothing was recorded for a press on the bar, so there is no first touch to compare.
    if (!c.lands) continue;
    EXPECT_NEAR(touches[0].x, c.expected.x, 1e-6) << c.what;
    EXPECT_NEAR(touches[0].y, c.expected.y, 1e-6) << c.what;
  }
}

TEST_F(WindowEventsTest, F11AndAltEnterToggleFullscreenOncePerPress) {
  int toggles = 0;
  keys().toggleFullscreen = [&] { ++toggles; };
  auto down = [](SDL_Keycode sym, Uint16 mod, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  };
  const WindowGeometry g{{640, 1136}, {640, 1136}, {640, 1136}};
  events.handle(down(SDLK_F11, KMOD_NONE, 0), g);
  // Keyboard repeat sends further key-down events while a key is held. Counting them would flip
  // the window back and forth, so only F11's first event and Alt+Enter make up the 2.
  events.handle(down(SDLK_F11, KMOD_NONE, 1), g);  // held
  events.handle(down(SDLK_RETURN, KMOD_LALT, 0), g);
  EXPECT_EQ(toggles, 2);
}

TEST_F(WindowEventsTest, MotionCountsOnlyWhileTheButtonIsDown) {
  const WindowGeometry g{{640, 1136}, {640, 1136}, {640, 1136}};
  // The pointer moves here before any press and again after the release. Neither move may become a
  // touch, so five events leave three phases.
  events.handle(mouseMotion(10, 10), g);
  events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), g);
  events.handle(mouseMotion(20, 10), g);
  events.handle(mouseButton(SDL_MOUSEBUTTONUP, 20, 10), g);
  events.handle(mouseMotion(30, 10), g);
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(WindowEventsTest, TypedTextAndEditingKeysReachTheFocus) {
  std::string typed;
  std::vector<EditKey> keys;
  keyboard().focus(
      {[&](std::string_view t) { typed += t; }, [&](EditKey k) { keys.push_back(k); }, {}});
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "\xc3\xa9");  // é, as the layout and input method produced it
  SDL_Event backspace{};
  backspace.type = SDL_KEYDOWN;
  backspace.key.keysym.sym = SDLK_BACKSPACE;
  const WindowGeometry g{{640, 1136}, {640, 1136}, {640, 1136}};
  events.handle(text, g);
  events.handle(backspace, g);
  EXPECT_EQ(typed, "\xc3\xa9");
  EXPECT_EQ(keys, (std::vector<EditKey>{EditKey::Backspace}));
}

TEST_F(WindowEventsTest, CloseQuitsMinimiseSuspendsRestoreResumesResizeIsReported) {
  std::vector<SystemEvent> seen;
  std::vector<std::string> clockCalls;
  loop().onSystem([&](SystemEvent e) { seen.push_back(e); });
  // Runs before the loop's listeners hear of the suspend, while seen is still empty. A clock
  // paused here already stands still when they react.
  events.onSuspend = [&] { clockCalls.push_back(seen.empty() ? "pause first" : "pause late"); };
  events.onResume = [&] { clockCalls.push_back("resume"); };
  const WindowGeometry g{{640, 1136}, {640, 1136}, {640, 1136}};
  events.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), g);
  // A second minimise, like the second restore below, changes nothing, so Suspend and Resume stay
  // strictly paired.
  events.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), g);
  events.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), g);
  events.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), g);
  EXPECT_EQ(seen, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
  EXPECT_EQ(clockCalls, (std::vector<std::string>{"pause first", "resume"}));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  events.handle(background, g);
  EXPECT_TRUE(events.suspended());
  // The result of handle() reports the changed size to the caller, and does so even while
  // suspended.
  EXPECT_TRUE(events.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), g));
  EXPECT_FALSE(loop().quitRequested());
  events.handle(windowEvent(SDL_WINDOWEVENT_CLOSE), g);
  EXPECT_TRUE(loop().quitRequested());
}

// What wakes a resting window: events that lose or expose its pixels ask for a whole redraw;
// the player's input gets a frame at once.
TEST(WindowEventKinds, RedrawAndInputAreToldApart) {
  auto plain = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  struct Case {
    const char* name;
    SDL_Event event;
    bool redraw;
    bool input;
  } cases[] = {
      {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), true, false},
      {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true, false},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), true, false},
      {"moved to another display", windowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED), true, false},
      {"render targets lost", plain(SDL_RENDER_TARGETS_RESET), true, false},
      {"render device lost", plain(SDL_RENDER_DEVICE_RESET), true, false},
      {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), false, false},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false},
      {"mouse entered", windowEvent(SDL_WINDOWEVENT_ENTER), false, false},
      {"a key", plain(SDL_KEYDOWN), false, true},
      {"typed text", plain(SDL_TEXTINPUT), false, true},
      {"a click", mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), false, true},
      {"the mouse moving", mouseMotion(1, 1), false, true},
      {"a finger", plain(SDL_FINGERDOWN), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowEvents::asksRedraw(c.event), c.redraw) << c.name;
    EXPECT_EQ(WindowEvents::isInput(c.event), c.input) << c.name;
  }
}

// The window's frames on the 30 fps grid: at most one a step, due work on the first step at or
// after it is due, input at once unless its step already had a frame, and none at rest.
TEST(FramePace, FramesKeepTheGridAndRestWhenNothingIsDue) {
  // A step is 1000 / 30 = 33.33 ms, and its start is rounded up to a whole millisecond. Step 1
  // thus starts at 34, not 33, and stepOf() of a step's start gives that same step.
  EXPECT_EQ(FramePace::stepOf(0), 0);
  EXPECT_EQ(FramePace::stepOf(33), 0);
  EXPECT_EQ(FramePace::stepOf(34), 1);
  EXPECT_EQ(FramePace::stepStart(1), 34);
  EXPECT_EQ(FramePace::stepStart(30), 1000);
  // Work due at 7010 falls inside step 210, which began at 7000, so it is drawn at the start of
  // step 211, 7034. A frame at 1000 uses up step 30, so anything more at 1010 waits for 1034, even
  // a key. Work due at 1040 belongs to step 32 at 1067; at 1100 that is already past, which means
  // draw now. With no earlier frame, a key at 10 is drawn at 10.
  struct Case {
    const char* name;
    std::optional<std::int64_t> lastFrameMs;
    std::int64_t nowMs;
    std::optional<std::int64_t> dueMs;
    bool events;
    std::optional<std::int64_t> frameMs;
  } cases[] = {
      {"at rest", 1000, 6000, std::nullopt, false, std::nullopt},
      {"a timer due later", 1000, 6000, 7010, false, 7034},
      {"a timer due on a step", 1000, 6000, 7000, false, 7000},
      {"a running tween after a frame of this step", 1000, 1010, 1010, false, 1034},
      {"overdue work (its frame comes at once)", 1000, 1100, 1040, false, 1067},
      {"a key after a rest", 1000, 6010, std::nullopt, true, 6010},
      {"a key in a step that had its frame", 1000, 1010, std::nullopt, true, 1034},
      {"a key while a timer is due later", 1000, 6010, 9000, true, 6010},
      {"the first frame", std::nullopt, 10, 10, false, 34},
      {"the first frame on a key", std::nullopt, 10, std::nullopt, true, 10},
  };
  for (const Case& c : cases) {
    FramePace pace;
    if (c.lastFrameMs) pace.framed(*c.lastFrameMs);
    EXPECT_EQ(pace.nextFrameMs(c.nowMs, c.dueMs, c.events), c.frameMs) << c.name;
  }
}

// A running tween asks for a frame "now" each time: waking a millisecond after its planned step
// began must still draw that step, not plan the one after (which lost about one frame in nine).
TEST(FramePace, APlannedFrameKeepsItsTimeUntilItIsDrawn) {
  FramePace pace;
  pace.framed(1000);
  EXPECT_EQ(pace.plan(1010, 1010, false), 1034);
  EXPECT_FALSE(pace.due(1033));
  // Planned afresh, work due at 1035 would go to the next step at 1067 and step 31 would pass
  // without a frame. Only framed() or forget() clears a plan; plan() itself may only move it
  // earlier.
  EXPECT_EQ(pace.plan(1035, 1035, false), 1034) << "woken late: the plan stands";
  EXPECT_TRUE(pace.due(1035));
  pace.framed(1035);
  EXPECT_FALSE(pace.due(1035));
  EXPECT_EQ(pace.plan(1036, std::nullopt, false), std::nullopt) << "drawn: nothing is planned";

  EXPECT_EQ(pace.plan(1040, 9000, false), 9000);
  EXPECT_EQ(pace.plan(6010, std::nullopt, true), 6010) << "a key brings the frame forward";
  EXPECT_EQ(pace.plan(6011, 9000, false), 6010) << "and later work does not push it back";
  // Drops the plan for 6010 without a frame being drawn. Otherwise due(7000) would be true, as
  // that time has passed.
  pace.forget();
  EXPECT_FALSE(pace.due(7000));
  EXPECT_EQ(pace.plan(7000, std::nullopt, false), std::nullopt);
}

TEST(WindowClock, StandsStillWhileSuspended) {
  auto base = std::make_unique<ManualClock>();
  // Taken before the move, because the pointer is empty afterwards. The clock object itself stays
  // where it is, now owned by the WindowClock, so the reference holds as long as that lives.
  ManualClock& real = *base;
  WindowClock clock(std::move(base));
  real.advance(100);
  clock.pause();
  real.advance(5000);  // away
  real.advanceWall(5);
  EXPECT_EQ(clock.millis(), 100);
  clock.resume();
  real.advance(50);
  // 100 ms before the pause and 50 after the resume; the 5000 in between are left out for good and
  // not caught up later.
  EXPECT_EQ(clock.millis(), 150);
  EXPECT_EQ(clock.wallSeconds(), real.wallSeconds());  // the wall clock ran on
}

}  // namespace
