/*
 * Turns steps such as a tap, a key or a stay in the background into calls on the engine's input,
 * clock and system events, and reports each as an Outcome. Time moves through frames_, which runs
 * either the driver's own headless backend or a run started elsewhere. Element lookups, dumps and
 * screenshots sync the native views first, so that they work on current ones. An alert's answer is
 * delivered only on a tick, so key, pad and answerAlert run one themselves when an alert was open.
 */
#include "platform/testing/driver.h"

#include <SDL.h>

#include <cmath>

#include "platform/backend/headless_backend.h"
#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/input/focus_ring.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/key_router.h"
#include "platform/input/keyboard.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/native/native_layer.h"
#include "platform/native/native_views.h"
#include "platform/render/screen.h"
#include "platform/testing/state_dump.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// True when one object is the other or an ancestor of it. tap needs both directions: the press may
// be taken by a child of the named element or by a group around it. Two siblings are not related.
bool related(const DisplayObject& a, const DisplayObject& b) {
  for (const DisplayObject* o = &a; o; o = o->parent()) {
    if (o == &b) return true;
  }
  for (const DisplayObject* o = &b; o; o = o->parent()) {
    if (o == &a) return true;
  }
  return false;
}

// The id in double quotes (built by appending: GCC 12 misreads `"\"" + std::string(...)`).
std::string inQuotes(std::string_view id) {
  std::string text;
  text.reserve(id.size() + 2);
  text += '"';
  text.append(id);
  text += '"';
  return text;
}

std::string nameOf(const DisplayObject& obj) {
  std::string name(obj.typeName());
  if (!obj.id.empty()) name += ' ' + inQuotes(obj.id);
  return name;
}

}  // namespace

// The lambda holds a plain pointer to the backend. headless_ owns that backend and outlives
// frames_, and a driver can be neither copied nor moved, so the pointer stays valid.
Driver::Driver() : headless_(std::make_unique<HeadlessBackend>()) {
  headless_->open(true);
  frames_ = [backend = headless_.get()](std::int64_t ms) { return backend->frames(ms); };
}

// headless_ stays null here, so the destructor closes nothing: the run belongs to whoever started
// it.
Driver::Driver(Frames frames, Away away) : frames_(std::move(frames)), away_(std::move(away)) {}

Driver::~Driver() {
  if (headless_) headless_->close();
}

// Needs a run on a manual clock, since the pointer is dereferenced unchecked; background tests for
// one before it comes here.
ManualClock& Driver::clock() {
  return *loop().manualClock();
}

Outcome Driver::wait(std::int64_t ms) {
  if (!frames_(ms)) return Outcome::fail("the window was closed");
  return Outcome::fine();
}

std::shared_ptr<DisplayObject> Driver::findVisible(std::string_view id) {
  syncNativeViews();
  std::shared_ptr<DisplayObject> found;
  auto consider = [&](DisplayObject& obj) {
    if (obj.id == id && obj.visibleInTree()) found = obj.shared_from_this();  // later is higher
  };
  StateDump::forEachElement(consider);
  // The native layer is visited after the stage, so a dialog's element wins over a stage element
  // with the same id.
  nativeLayer().forEachDescendant([&](DisplayObject& obj) {
    consider(obj);
    return true;
  });
  return found;
}

Outcome Driver::tap(std::string_view id) {
  auto element = findVisible(id);
  if (!element) {
    // Changes only the wording of the failure: an element that is there but hidden is told apart
    // from an id nobody has.
    bool exists = false;
    StateDump::forEachElement([&](DisplayObject& obj) { exists = exists || obj.id == id; });
    return Outcome::fail((exists ? "no visible element " : "no element ") + inQuotes(id));
  }
  // Dialogs hang under the native layer, not the stage, so they can be tapped even while the stage
  // is blocked.
  const bool inDialog = &element->root() == &nativeLayer();
  if (input().stageBlocked() && !inDialog) {
    return Outcome::fail("the screen is changing; wait before tapping " + inQuotes(id));
  }
  // An empty box has no centre, so the element's own origin is pressed instead. Otherwise xMin 100
  // and xMax 180 give x = 140.
  const Bounds box = element->contentBounds();
  const Point at = box.empty() ? element->localToContent({0, 0})
                               : Point{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
  focusRing().hide();
  // The release is sent before the result is judged, so a tap that fails as covered does not leave
  // the touch down. When no object is returned for the press, the step still succeeds.
  auto pressedBy = input().touch(TouchPhase::Began, at, kTouchId);
  input().touch(TouchPhase::Ended, at, kTouchId);
  if (pressedBy && !related(*pressedBy, *element)) {
    return Outcome::fail(inQuotes(id) + " is covered: " + nameOf(*pressedBy) + " took the press");
  }
  return Outcome::fine();
}

Outcome Driver::touch(Point at, TouchPhase phase) {
  // Moved, ended and cancelled phases need a touch in progress; only a beginning needs none.
  if (phase != TouchPhase::Began && !input().touching(kTouchId)) {
    return Outcome::fail(std::string(touchPhaseName(phase)) + " without a touch that began");
  }
  if (phase == TouchPhase::Began) focusRing().hide();
  input().touch(phase, at, kTouchId);
  return Outcome::fine();
}

Outcome Driver::type(std::string_view text) {
  if (!keyboard().type(text)) return Outcome::fail("no text field has the keyboard focus");
  return Outcome::fine();
}

Outcome Driver::key(std::string_view name) {
  constexpr std::string_view kAlt = "Alt+";
  constexpr std::string_view kShift = "Shift+";
  SDL_Keysym key{};
  // One prefix is taken at most, so "Alt+Shift+A" leaves "Shift+A", which SDL does not know. The
  // size test keeps a bare "Alt+" whole, so that the message can quote it.
  if (name.starts_with(kAlt) && name.size() > kAlt.size()) {
    key.mod = KMOD_LALT;
    name.remove_prefix(kAlt.size());
  } else if (name.starts_with(kShift) && name.size() > kShift.size()) {
    key.mod = KMOD_LSHIFT;
    name.remove_prefix(kShift.size());
  }
  key.sym = SDL_GetKeyFromName(std::string(name).c_str());
  if (key.sym == SDLK_UNKNOWN) {
    return Outcome::fail("no key is named " + inQuotes(name) +
                         " (SDL key names: A, Backspace, Escape, Return, F11, ...)");
  }
  key.scancode = SDL_GetScancodeFromKey(key.sym);
  // Noted before the key is sent, because the key itself may answer the alert.
  const bool alertOpen = alerts().open();
  keys().keyDown(key, false);
  // A key without a scancode flag is the character it types; with Alt held it types nothing.
  const bool types = (key.sym & SDLK_SCANCODE_MASK) == 0 && key.sym >= SDLK_SPACE &&
                     key.sym != SDLK_DELETE && key.mod == KMOD_NONE;
  // "A" gives the key code 97 and types "a". Return (13) lies below the space (32), Delete is
  // ruled out by name, F11 carries the scancode flag, and "Shift+A" has a modifier, so none of
  // these types anything.
  if (types) keys().typed(utf8::encode(std::u32string(1, static_cast<char32_t>(key.sym))));
  if (alertOpen) loop().tick();  // an answer is delivered on the next tick, as after `alert`
  return Outcome::fine();
}

Outcome Driver::pad(std::string_view what) {
  auto& pads = gamepads();
  if (what == "attach") {
    if (!pads.attachVirtual())
      return Outcome::fail("cannot plug in a virtual pad: " + pads.problem);
    return Outcome::fine();
  }
  if (what == "detach") {
    if (!pads.detachVirtual()) return Outcome::fail(pads.problem);
    return Outcome::fine();
  }
  const auto button = padButtonNamed(what);
  if (!button) {
    return Outcome::fail("no pad button is named " + inQuotes(what) +
                         " (up, down, left, right, a, b, x, y, start, lb, rb)");
  }
  const bool alertOpen = alerts().open();
  if (!pads.pressVirtual(*button)) return Outcome::fail(pads.problem);
  if (alertOpen) loop().tick();  // an answer is delivered on the next tick
  return Outcome::fine();
}

Outcome Driver::answerAlert(int button) {
  const Alert* alert = alerts().top();
  if (!alert) return Outcome::fail("no alert is open");
  if (!alerts().answer(button)) {
    return Outcome::fail("the alert " + inQuotes(alert->title) + " has " +
                         std::to_string(alert->buttons.size()) + " buttons, not " +
                         std::to_string(button));
  }
  loop().tick();  // the answer is delivered on the next tick, as a player's would be
  return Outcome::fine();
}

Outcome Driver::background(std::int64_t seconds) {
  // A century is far more than any rule of the game looks at, and keeps clock sums in range.
  constexpr std::int64_t kMaxAwaySeconds = 100LL * 366 * 24 * 60 * 60;
  if (seconds < 0) return Outcome::fail("a negative time away");
  if (seconds > kMaxAwaySeconds) return Outcome::fail("more than a hundred years away");
  // Tested before any event goes out, so a refused step does not leave the application suspended.
  if (!away_ && loop().manualClock() == nullptr)
    return Outcome::fail("background needs a script's own clock");
  // Touches are cancelled first, so that none is held across the absence. The time then passes
  // between the two events, so whatever handles Resume already sees the later wall clock.
  input().cancelAll();
  loop().emitSystem(SystemEvent::Suspend);
  if (away_) {
    away_(seconds);
  } else {
    clock().advanceWall(seconds);
  }
  loop().emitSystem(SystemEvent::Resume);
  return Outcome::fine();
}

Json Driver::state() const {
  syncNativeViews();
  return stateDump().dump();
}

Outcome Driver::screenshot(const std::filesystem::path& file) const {
  if (!screen().renderer()) {
    return Outcome::fail("nothing to draw on: " + std::string(SDL_GetError()));
  }
  syncNativeViews();
  if (!screen().savePath(file)) {
    return Outcome::fail("cannot write " + file.string() + " (a .png or .jpg name is needed)");
  }
  return Outcome::fine();
}

Outcome Driver::dump(const std::filesystem::path& file) const {
  std::string why;
  // The reason in `why` is worded to follow "it" in the message.
  if (!Files::writePath(file, dumpJson(state(), 2) + "\n", &why)) {
    return Outcome::fail("cannot write " + file.string() + ": it " + why);
  }
  return Outcome::fine();
}

}  // namespace platform
