// Gamepads on SDL's virtual joystick: plugging in and out, the buttons and the stick on the
// focus ring (with repeat), B as Escape, and the game's vibration as a rumble.
#include "platform/input/gamepad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "button_screen_fixture.h"
#include "platform/display/group.h"
#include "platform/input/focus_ring.h"
#include "platform/native/vibration.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"
#include "platform/widget/button.h"

namespace {

using namespace platform;

// Lays out three keys in a row at x 10, 140 and 270, with "below" under the first, and plugs in a
// virtual pad before each test.
class Pad : public enginetest::ButtonScreenTest {
 protected:
  void SetUp() override {
    ButtonScreenTest::SetUp();
    const auto attached = driver->pad("attach");
    // Where no virtual pad can be attached the test is skipped with the reason, and its body does
    // not run.
    if (!attached.ok()) GTEST_SKIP() << attached.error;
    for (int i = 0; i < 3; ++i)
      button(std::string("k").append(std::to_string(i + 1)), 10 + 130.0 * i, 10);
    button("below", 10, 200);
  }
  // GoogleTest calls this after a skipped SetUp too, so it must not count on a pad being attached.
  void TearDown() override { gamepads().reset(); }
  void send(const std::string& name) { ASSERT_TRUE(driver->pad(name).ok()) << name; }
};

TEST_F(Pad, PlugsInAndOut) {
  EXPECT_EQ(gamepads().open(), 1);
  send("detach");
  EXPECT_EQ(gamepads().open(), 0);
  // With the pad out, a press comes back as an error from the driver, so `send`, which asserts
  // success, cannot be used here.
  EXPECT_FALSE(driver->pad("a").ok()) << "no pad to press";
  send("attach");
  EXPECT_EQ(gamepads().open(), 1);
}

TEST_F(Pad, TheDpadMovesTheRingAndAPressesWhereItIs) {
  send("right");  // shows the ring on the start
  EXPECT_EQ(focusRing().focusedId(), "k1");
  send("right");
  send("a");
  EXPECT_EQ(pressed, std::vector<std::string>{"k2"});
  // "below" lies under k1, yet down from k2 reaches it as the only button lower down. Up then goes
  // to k1, not back to k2: the move goes by position, not by where the focus came from.
  send("down");
  EXPECT_EQ(focusRing().focusedId(), "below");
  send("up");
  EXPECT_EQ(focusRing().focusedId(), "k1") << "the key right above it";
}

TEST_F(Pad, TheShouldersStepThroughTheKeysOnlyAndStartXYPressTheNamedButtons) {
  // The id prefix decides what the shoulders visit: k1 to k3 count as keys and "below" does not.
  gamepads().isPadKey = [](const std::string& id) { return id.starts_with("k"); };
  // The ids are candidates in order. "missing" matches no button, so Y goes on to "below"; an
  // empty list makes a button do nothing.
  gamepads().namedButtons = [](PadButton b) {
    return b == PadButton::Y ? std::vector<std::string>{"missing", "below"}
                             : std::vector<std::string>{};
  };
  send("lb");
  EXPECT_EQ(focusRing().focusedId(), "k3") << "back from outside the keys: the last";
  send("rb");
  EXPECT_EQ(focusRing().focusedId(), "k1") << "round again";
  send("x");
  EXPECT_TRUE(pressed.empty()) << "X names nothing here";
  send("y");
  EXPECT_EQ(pressed, std::vector<std::string>{"below"});
}

TEST_F(Pad, BGoesBackAsEscapeDoes) {
  send("b");
  EXPECT_EQ(heard(), std::vector<KeyKind>{KeyKind::Escape});
}

// The event and the times are handed in directly, so the test checks the exact millisecond without
// waiting.
TEST_F(Pad, AHeldDirectionRepeatsAfterADelay) {
  SDL_Event down{};
  down.type = SDL_CONTROLLERBUTTONDOWN;
  down.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  // Read just before the press, because the repeat delay counts from the moment the direction goes
  // down.
  const std::int64_t start = loop().clock().millis();
  gamepads().handle(down);  // shows the ring on k1
  // One millisecond short of the delay the ring stays on k1; at the delay it steps to k2, and one
  // repeat interval later to k3.
  gamepads().repeat(start + Gamepads::kRepeatDelayMs - 1);
  EXPECT_EQ(focusRing().focusedId(), "k1");
  gamepads().repeat(start + Gamepads::kRepeatDelayMs);
  EXPECT_EQ(focusRing().focusedId(), "k2");
  gamepads().repeat(start + Gamepads::kRepeatDelayMs + Gamepads::kRepeatMs);
  EXPECT_EQ(focusRing().focusedId(), "k3");
  // Copying the press keeps the same button in the release, so it ends the direction being held.
  SDL_Event up = down;
  up.type = SDL_CONTROLLERBUTTONUP;
  gamepads().handle(up);
  EXPECT_FALSE(gamepads().holding());
}

TEST_F(Pad, TheGamesVibrationRumblesThePad) {
  vibrate();
  EXPECT_EQ(gamepads().virtualRumbles(), 1);
}

// Names are matched by case: "a" is a button and "A" is not. The empty name is refused as well.
TEST(PadButtonNames, NameEveryButtonAndNothingElse) {
  for (const char* name :
       {"up", "down", "left", "right", "a", "b", "x", "y", "start", "lb", "rb"}) {
    EXPECT_TRUE(padButtonNamed(name)) << name;
  }
  for (const char* name : {"", "A", "select", "guide"}) EXPECT_FALSE(padButtonNamed(name)) << name;
}

}  // namespace
