/*
 * Feeds touches straight into the input system and checks which objects hear them, then checks
 * where typed text goes. Blocks on the stage write "name:phase" into one shared list, so comparing
 * that list proves both who was reached and in what order. A handler that returns true claims the
 * touch until it ends; one that returns false lets it through to what lies beneath. The optional
 * last argument of `touch` tells touches apart, and tests give a new number where an earlier touch
 * is still down. The keyboard test uses a Keyboard of its own and needs no stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/display/bitmap.h"
#include "platform/display/group.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/native/native_layer.h"

namespace {

using namespace platform;
using enginetest::Block;

class InputTest : public enginetest::EngineTest {
 protected:
  // A 100 x 100 block centred at (cx, cy) on the stage that records the phases it sees.
  std::shared_ptr<Block> block(double cx, double cy, std::string name, bool handles = true) {
    auto b = stage().add<Block>(100, 100);
    b->x = cx;
    b->y = cy;
    b->id = name;
    // The name and the answer are captured by value because the parameters are gone once this
    // function returns, long before a touch arrives.
    b->onTouch = [this, name, handles](const TouchEvent& e) {
      seen.push_back(name + ":" + std::string(touchPhaseName(e.phase)));
      return handles;
    };
    return b;
  }
  // Grows over the whole test; a test clears it between steps so that a comparison covers only
  // what came since.
  std::vector<std::string> seen;
};

// The blocks span 50 to 150 and 70 to 170 on both axes, so (110, 110) lies in both and only their
// order and answers decide who hears the touch.
TEST_F(InputTest, TopMostHandlerWinsAndFalseLetsTheEventThrough) {
  block(100, 100, "bottom");
  auto top = block(120, 120, "top", false);
  input().touch(TouchPhase::Began, {110, 110});
  EXPECT_EQ(seen, (std::vector<std::string>{"top:began", "bottom:began"}));
  top->onTouch = [&](const TouchEvent&) {
    seen.push_back("top stops");
    return true;
  };
  seen.clear();
  // Touch 0 was claimed by the bottom block and has not ended, so a second touch number is needed
  // for a fresh start.
  input().touch(TouchPhase::Began, {110, 110}, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"top stops"}));
}

TEST_F(InputTest, InvisibleObjectsTakeNoHitsUnlessHitTestable) {
  struct Case {
    const char* what;
    bool visible;
    double alpha;
    // Keeps an object open to touches although it is hidden or fully transparent, as the two
    // blocker cases show.
    bool hitTestable;
    bool inHiddenGroup;
    bool reachesTop;
  } cases[] = {
      {"visible", true, 1, false, false, true},
      {"hidden", false, 1, false, false, false},
      {"transparent", true, 0, false, false, false},
      {"hidden blocker", false, 1, true, false, true},
      {"transparent blocker", true, 0, true, false, true},
      {"inside a hidden group", true, 1, false, true, false},
  };
  for (const auto& c : cases) {
    // Each case leaves blocks on the stage and a touch that began but did not end; the next must
    // not meet either.
    freshProcess();
    seen.clear();
    block(100, 100, "bottom");
    auto top = block(100, 100, "top");
    top->visible = c.visible;
    top->alpha = c.alpha;
    top->isHitTestable = c.hitTestable;
    if (c.inHiddenGroup) {
      auto group = stage().add<Group>();
      group->visible = false;
      // Moves the block from the stage into the hidden group. The block itself stays visible, so
      // only its parent can be what keeps the touch away.
      group->insert(top);
    }
    input().touch(TouchPhase::Began, {100, 100});
    // Checked with ASSERT because the next line reads the first entry. Just one is expected, since
    // the bottom block lies in the same place and catches whatever the top one does not take.
    ASSERT_EQ(seen.size(), 1u) << c.what;
    EXPECT_EQ(seen[0], c.reachesTop ? "top:began" : "bottom:began") << c.what;
  }
}

// Turned by 45 degrees, the block's corners lie 50 × √2 = 70.7 from its centre, along the axes. A
// point is inside while its x and y distances add up to less than that: (245, 245) gives 90 and
// misses, (200, 265) gives 65 and hits. Without the turn the block would end at 250 and the second
// point would miss.
TEST_F(InputTest, HitTestFollowsRotationNotTheBoundingBox) {
  auto b = block(200, 200, "diamond");
  b->rotation = 45;
  // (245, 245) is inside the rotated block's bounding box but outside the block itself.
  input().touch(TouchPhase::Began, {245, 245});
  EXPECT_TRUE(seen.empty());
  input().touch(TouchPhase::Began, {200, 265});  // a tip of the diamond reaches 270.7
  EXPECT_EQ(seen, (std::vector<std::string>{"diamond:began"}));
}

TEST_F(InputTest, AMaskedGroupTakesHitsOnlyWhereItsMaskShows) {
  // A 100 x 100 mask, white on its left half, transparent on its right, centred on the group.
  auto mask = Bitmap::blank(100, 100);
  SDL_Surface* pixels = mask->surface();
  for (int y = 0; y < 100; ++y) {
    // The pitch is in bytes and may exceed the width times four, so the row is found on a byte
    // pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) +
                                                 y * pixels->pitch);
    for (int x = 0; x < 50; ++x) row[x] = 0xffffffff;
  }
  // Has to follow the loop, since the pixels were written directly into the surface.
  mask->updateOpacity();
  auto group = stage().add<Group>();
  group->x = 200;
  group->y = 200;
  group->setMask(mask);
  // Sits at the group's origin and so spans x 150 to 250, while the mask shows only 150 to 200.
  // Both touches fall on the block, and the mask alone tells them apart.
  auto inside = std::make_shared<Block>(100, 100);
  inside->onTouch = [&](const TouchEvent&) {
    seen.push_back("masked");
    return true;
  };
  group->insert(inside);
  input().touch(TouchPhase::Began, {180, 200});     // left half: shown
  // Under number 0 this would meet the touch the block has already claimed, so it comes as a touch
  // of its own.
  input().touch(TouchPhase::Began, {220, 200}, 1);  // right half: hidden
  EXPECT_EQ(seen, (std::vector<std::string>{"masked"}));
}

TEST_F(InputTest, TheObjectThatTookTheTouchKeepsItUntilItEnds) {
  block(100, 100, "a");
  block(400, 400, "b");
  std::vector<bool> focused;
  input().touch(TouchPhase::Began, {100, 100});
  input().touch(TouchPhase::Moved, {400, 400});  // over b, still a's
  input().touch(TouchPhase::Ended, {400, 400});
  EXPECT_EQ(seen, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
  seen.clear();
  // The claim went with Ended. A move without a Began reaches nobody, though b lies right there.
  input().touch(TouchPhase::Moved, {400, 400});  // no touch in progress
  EXPECT_TRUE(seen.empty());
}

// With false from both handlers nobody owns the touch, so each phase goes to the block under the
// finger at that moment: b hears the move and the end without having heard the beginning.
TEST_F(InputTest, UnclaimedTouchesAreHitTestedAtEveryPhase) {
  block(100, 100, "a", false);
  block(400, 400, "b", false);
  input().touch(TouchPhase::Began, {100, 100});
  input().touch(TouchPhase::Moved, {400, 400});
  input().touch(TouchPhase::Ended, {400, 400});
  EXPECT_EQ(seen, (std::vector<std::string>{"a:began", "b:moved", "b:ended"}));
}

TEST_F(InputTest, AFocusedObjectRemovedMidTouchGetsNothingMore) {
  auto a = block(100, 100, "a");
  input().touch(TouchPhase::Began, {100, 100});
  // Both the stage and the test let go of the block, while the later phases still fall where it
  // stood. Input must neither call it again nor depend on its being alive.
  a->removeSelf();
  a.reset();
  input().touch(TouchPhase::Moved, {110, 100});
  input().touch(TouchPhase::Ended, {110, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"a:began"}));
}

TEST_F(InputTest, TapsNeedAShortTravelAndCountDoubleTaps) {
  // The touch handler returns false, so taps are shown to reach a block that never claimed the
  // touch.
  auto b = block(100, 100, "b", false);
  std::vector<int> taps;
  b->onTap = [&](const TapEvent& e) {
    taps.push_back(e.numTaps);
    return true;
  };
  auto tapAt = [](Point from, Point to) {
    input().touch(TouchPhase::Began, from);
    input().touch(TouchPhase::Ended, to);
  };
  // A travel of 5 still counts as a tap, the first. The next comes 100 ms later and reports 2. The
  // last travels 40 and reports nothing, although (140, 100) is still on the block, which ends at
  // 150: distance decides, not leaving the object.
  tapAt({100, 100}, {105, 100});
  loop().advance(100);
  tapAt({100, 100}, {100, 100});  // soon after and close by: a double tap
  loop().advance(1000);
  tapAt({100, 100}, {140, 100});  // travelled too far: a drag, not a tap
  EXPECT_EQ(taps, (std::vector<int>{1, 2}));
}

TEST_F(InputTest, AReleaseThatOpensAScreenDoesNotTapWhatItBroughtThere) {
  auto menuButton = block(100, 100, "menu");
  std::shared_ptr<Block> nextScreenKey;
  int keyTaps = 0;
  menuButton->onTouch = [&](const TouchEvent& e) {
    // The swap happens inside the Ended handler, so by the time the tap is worked out the key
    // already lies under the finger. It must get nothing, since the touch did not begin on it.
    if (e.ended()) {
      menuButton->removeSelf();
      nextScreenKey = block(100, 100, "key");
      // Counts the tap and returns true in one expression, as the count is above zero after the
      // increment.
      nextScreenKey->onTap = [&](const TapEvent&) { return ++keyTaps > 0; };
    }
    return true;
  };
  input().touch(TouchPhase::Began, {100, 100});
  input().touch(TouchPhase::Ended, {100, 100});
  EXPECT_EQ(keyTaps, 0);
  input().touch(TouchPhase::Began, {100, 100});  // a tap of its own reaches it
  input().touch(TouchPhase::Ended, {100, 100});
  EXPECT_EQ(keyTaps, 1);
}

TEST_F(InputTest, TheNativeLayerIsAboveTheStageAndBlocking) {
  block(100, 100, "stage");
  auto blocker = nativeLayer().add<Block>(2000, 2000);
  blocker->onTouch = [&](const TouchEvent&) {
    seen.push_back("dialog");
    return true;
  };
  input().blockStage(true);  // a scene transition does not block the native layer
  input().touch(TouchPhase::Began, {100, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"dialog"}));
  blocker->removeSelf();
  seen.clear();
  // The earlier touch has not ended, so this step and the last one use new numbers. With the
  // dialog gone, only the block on the stage can explain the silence.
  input().touch(TouchPhase::Began, {100, 100}, 1);
  EXPECT_TRUE(seen.empty());  // the stage is still blocked
  input().blockStage(false);
  input().touch(TouchPhase::Began, {100, 100}, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"stage:began"}));
}

TEST_F(InputTest, CancelAllEndsClaimedTouchesWithACancelledPhase) {
  block(100, 100, "a");
  input().touch(TouchPhase::Began, {100, 100});
  // The owner hears a cancelled phase at once, and the finger's later release adds nothing to the
  // list.
  input().cancelAll();
  input().touch(TouchPhase::Ended, {100, 100});  // already over
  EXPECT_EQ(seen, (std::vector<std::string>{"a:began", "a:cancelled"}));
  seen.clear();
  block(400, 400, "b");
  input().touch(TouchPhase::Began, {100, 100});
  // A second Began under the same number shows that the first touch is over: its owner is told so
  // before the new touch reaches b, and the list fixes that order.
  input().touch(TouchPhase::Began, {400, 400});  // the release of the first was lost
  EXPECT_EQ(seen, (std::vector<std::string>{"a:began", "a:cancelled", "b:began"}));
}

TEST(Keyboard, TextGoesToTheFocusUntilItsOwnerIsGone) {
  Keyboard board;
  std::string typed;
  // `type` returns whether anyone took the text; before the first focus nobody does.
  EXPECT_FALSE(board.type("x"));
  // The value does not matter, only the lifetime. The focus does not keep its owner alive, so
  // resetting this one pointer ends it and "c" is refused.
  auto owner = std::make_shared<int>(0);
  // The number returned stands for this focus alone and is kept for the late release further down.
  const auto number = board.focus({[&](std::string_view t) { typed += t; }, {}, owner});
  EXPECT_TRUE(board.type("ab"));
  EXPECT_TRUE(board.type("\xd8\xb3"));  // Arabic letters arrive as UTF-8 text
  owner.reset();
  EXPECT_FALSE(board.type("c"));
  EXPECT_EQ(typed, "ab\xd8\xb3");

  board.focus({[&](std::string_view t) { typed += t; }, {}, {}});  // no owner: stays
  board.release(number);  // an old focus number does not release the new focus
  EXPECT_TRUE(board.type("d"));
}

}  // namespace
