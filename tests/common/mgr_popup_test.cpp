/*
 * Shows and hides popups over a screen and checks the order in which both are notified, along with
 * the manager's count, its status and the touches that get through. Popup and screen write into
 * one journal, which the tests compare after advancing the loop. A new popup is created and told
 * it will enter before the screen hears of it, and enter follows after the effect or a short
 * delay. A hide sends exit at once; the remaining notices, the removal and the lower count come
 * when the exit has run.
 */
#include "common/mgr_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/common_env.h"
#include "platform/display/rect.h"
#include "platform/display_config.h"
#include "platform/input/input.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/testing/state_dump.h"

namespace {

// One list serves popups and screen alike, because their order relative to each other is part of
// what is tested.
std::vector<std::string> journal;
// Tells a reused popup from a newly built one, which the journal alone shows only through its
// create lines.
int constructed = 0;

void note(std::string what) {
  journal.push_back(std::move(what));
}

// A popup that writes its notifications down and holds one button-sized box in its view.
class RecordingPopup : public DlgScene {
 public:
  static std::string shown(const PopupParams& p) {
    // Null data adds nothing, so the line reads "pop_a:enter". The create line below does not use
    // this and reads "pop_a:create null".
    return p.data.is_null() ? "" : " " + p.data.dump();
  }
  RecordingPopup() { ++constructed; }
  void create(const PopupParams& p) override {
    note(sceneName + ":create " + p.data.dump());
    auto box = std::make_shared<platform::Rect>(100, 100);
    box->id = "box_" + sceneName;
    box->anchorX = box->anchorY = 0;
    // With its anchor at the top left the box covers 270 to 370 across and 430 to 530 down, so a
    // tap at (300, 450) hits it and one at (20, 20) misses.
    box->x = 270;
    box->y = 430;
    // The name is copied into the handler, so it does not depend on the popup object. Returning
    // true keeps the touch from the screen below, and only the end of a touch is noted, which
    // gives one line for a tap.
    box->onTouch = [name = sceneName](const platform::TouchEvent& t) {
      if (t.ended()) note(name + ":touched");
      return true;
    };
    view->insert(box);
  }
  void willEnter(const PopupParams& p) override { note(sceneName + ":willEnter" + shown(p)); }
  void enter(const PopupParams& p) override { note(sceneName + ":enter" + shown(p)); }
  void exit() override { note(sceneName + ":exit"); }
  void didExit() override { note(sceneName + ":didExit"); }
  void destroy() override { note(sceneName + ":destroy"); }
};

// The screen below: records the overlay notices, can show a popup from overlay ended, and takes
// touches anywhere.
class Screen : public platform::Scene {
 public:
  void create(const Json&) override {
    auto floor = std::make_shared<platform::Rect>(640, 1136);
    floor->anchorX = floor->anchorY = 0;
    floor->onTouch = [](const platform::TouchEvent& t) {
      if (t.ended()) note("screen:touched");
      return true;
    };
    view()->insert(floor);
  }
  void overlayBegan(std::string_view popup) override { note("screen:began " + std::string(popup)); }
  void overlayEnded(std::string_view popup) override {
    note("screen:ended " + std::string(popup));
    if (!next.empty()) {
      mgr_popup().show(next);
      // Cleared after use, so that the end of the popup just shown does not show it once more.
      next.clear();
    }
  }
  // Static because the scene is built by a factory and the tests hold no pointer to it. It
  // outlives a test, which is why SetUp() clears it.
  static inline std::string next;
};

class PopupTest : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    logErrorsToFile();
    journal.clear();
    constructed = 0;
    Screen::next.clear();
    for (const char* name : {"pop_a", "pop_b"}) {
      // The factory returns a new object on each call, so reuse of an open popup can only come
      // from the manager.
      mgr_popup().registerPopup(name, [] { return std::make_shared<RecordingPopup>(); });
    }
    platform::scenes().define("screen", [] { return std::make_unique<Screen>(); });
    // The screen must be current before a popup shows, since it is the one to receive the overlay
    // notices.
    platform::scenes().goTo("screen");
    journal.clear();
  }
  static void advance(std::int64_t ms) { platform::loop().advance(ms); }
  static void tapAt(double x, double y) {
    platform::input().touch(platform::TouchPhase::Began, {x, y});
    platform::input().touch(platform::TouchPhase::Ended, {x, y});
  }
  static std::shared_ptr<DlgScene> popup(std::string_view name) { return mgr_popup().find(name); }
};

TEST_F(PopupTest, NotificationsComeInOrderAndWithoutEffectAfter50Ms) {
  PopupShowOptions options;
  options.isModal = true;
  options.params.data = {{"level", 2}};
  mgr_popup().show("pop_a", options);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"pop_a:create {\"level\":2}", "pop_a:willEnter {\"level\":2}",
                                      "screen:began pop_a"}));
  EXPECT_EQ(mgr_popup().popupCount, 1);
  // The status is 0 straight after the show even though enter is still due. A hide sets it to 2
  // until the exit is over.
  EXPECT_EQ(mgr_popup().operateStatus, 0);
  // Timers fire on frame ticks (every 33 ms), so "50 ms" is the first frame after it.
  advance(40);
  // Counting frames from the show, the one at 33 ms is too early and the one at 66 ms, within the
  // next 30 ms, brings enter.
  EXPECT_EQ(journal.size(), 3u);
  advance(30);
  EXPECT_EQ(journal.back(), "pop_a:enter {\"level\":2}");

  journal.clear();
  mgr_popup().hide(*popup("pop_a"));
  EXPECT_EQ(journal, (std::vector<std::string>{"pop_a:exit"}));
  EXPECT_EQ(mgr_popup().operateStatus, 2);
  // The popup still counts while it is leaving; the count drops only once the exit has ended.
  EXPECT_EQ(mgr_popup().popupCount, 1);
  advance(40);
  EXPECT_EQ(mgr_popup().popupCount, 1);
  advance(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"pop_a:exit", "pop_a:didExit", "screen:ended pop_a",
                                               "pop_a:destroy"}));
  EXPECT_EQ(mgr_popup().popupCount, 0);
  EXPECT_EQ(mgr_popup().operateStatus, 0);
  EXPECT_FALSE(popup("pop_a"));
  EXPECT_EQ(platform::stage().findById("box_pop_a"), nullptr);
}

TEST_F(PopupTest, ShowDuringAnExitEffectIsRefusedButWorksFromOverlayEnded) {
  mgr_popup().show("pop_a", {.effect = "fade"});
  advance(500);
  PopupHideOptions fade;
  fade.effect = "fade";
  mgr_popup().hide(*popup("pop_a"), fade);
  advance(100);
  journal.clear();
  // Both calls come 100 ms into the exit. They change nothing, and each leaves one error line,
  // hence the two expected below.
  mgr_popup().show("pop_b");
  mgr_popup().hide(*popup("pop_a"));  // a second hide of the same popup (a double tap)
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(popup("pop_b"));
  const auto errors = errorLines();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("mgr_popup is busy."), std::string::npos);

  // The exit ends within the next 400 ms and the screen then shows pop_b from inside its overlay
  // notice. The manager must therefore be free again before it sends that notice, or this show
  // would be refused like the one above.
  Screen::next = "pop_b";
  advance(400);
  EXPECT_TRUE(popup("pop_b"));
  EXPECT_FALSE(popup("pop_a"));
  EXPECT_EQ(mgr_popup().popupCount, 1);
  EXPECT_EQ(journal[0], "pop_a:didExit");
  EXPECT_EQ(journal[1], "screen:ended pop_a");
  // The create line comes directly after the ended line because the show runs inside the notice,
  // ahead of pop_a's destroy.
  EXPECT_EQ(journal[2], "pop_b:create null");
}

TEST_F(PopupTest, APopupHiddenBeforeItsEntryEndedGetsNoEnter) {
  struct Case {
    std::string hideEffect;
    bool heldElsewhere;  // a callback of the popup keeps it alive after its unload
  } cases[] = {{"fade", false}, {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hideEffect);
    journal.clear();
    mgr_popup().show("pop_a", {.effect = "fade", .time = 400});
    // While this pointer is held the popup object survives its removal, so its destruction cannot
    // be what stops a late enter.
    std::shared_ptr<DlgScene> held = c.heldElsewhere ? popup("pop_a") : nullptr;
    advance(100);
    PopupHideOptions out;
    out.effect = c.hideEffect;
    out.time = 400;
    mgr_popup().hide(*popup("pop_a"), out);
    // Long enough for the remaining 300 ms of the entry as well as the 400 ms exit, so an enter
    // that was still scheduled would be in the journal by now.
    advance(600);
    EXPECT_FALSE(popup("pop_a"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "pop_a:enter"), 0);
    EXPECT_EQ(journal.back(), "pop_a:destroy");
  }
}

TEST_F(PopupTest, EveryShowingBuildsAFreshPopup) {
  mgr_popup().show("pop_a");
  // A weak pointer watches the popup without keeping it alive. When it has expired, the manager
  // has given up its last reference.
  std::weak_ptr<DlgScene> first = popup("pop_a");
  advance(100);
  mgr_popup().hide(*popup("pop_a"));
  advance(100);
  EXPECT_TRUE(first.expired());
  mgr_popup().show("pop_a");
  EXPECT_EQ(constructed, 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "pop_a:create null"), 2);
}

// Showing an open popup again is a new showing: will-enter and enter hear its own params.
TEST_F(PopupTest, APopupShownAgainHearsTheNewParams) {
  mgr_popup().show("pop_a", {.params = {Json{{"level", 1}}}});
  advance(100);
  journal.clear();
  mgr_popup().show("pop_a", {.params = {Json{{"level", 2}}}});
  advance(100);
  // There is no second create line: the open popup is kept and only its entry notices are
  // repeated.
  EXPECT_EQ(journal, (std::vector<std::string>{"pop_a:willEnter {\"level\":2}",
                                               "screen:began pop_a", "pop_a:enter {\"level\":2}"}));
}

TEST_F(PopupTest, APopupShownTwiceIsCountedOnceAndTheCountReturnsToZero) {
  mgr_popup().show("pop_a", {.isModal = true});
  mgr_popup().show("pop_a", {.isModal = true});  // already open: the same popup, not a new one
  EXPECT_EQ(constructed, 1);
  EXPECT_EQ(mgr_popup().popupCount, 1);
  advance(100);
  // One hide undoes both shows, because the second did not raise the count.
  mgr_popup().hide(*popup("pop_a"));
  advance(100);
  EXPECT_FALSE(popup("pop_a"));
  EXPECT_EQ(mgr_popup().popupCount, 0);  // so the resume rule can go back to the menu
}

TEST_F(PopupTest, StackedPopupsCountAndDumpBottomToTop) {
  mgr_popup().show("pop_a", {.isModal = true});
  mgr_popup().show("pop_b", {.isModal = true});
  EXPECT_EQ(mgr_popup().popupCount, 2);
  EXPECT_EQ(platform::stateDump().dump()["popups"], Json::array({"pop_a", "pop_b"}));
  // The newer popup lies above the older one.
  auto& stage = platform::stage();
  EXPECT_LT(stage.indexOf(*popup("pop_a")), stage.indexOf(*popup("pop_b")));
}

TEST_F(PopupTest, AnUnregisteredPopupIsALoadFailure) {
  mgr_popup().show("pop_nowhere", {.isModal = true});
  // A failed load must leave the manager idle and the count at zero, otherwise later shows would
  // be refused or the count would never return to zero.
  EXPECT_EQ(mgr_popup().operateStatus, 0);
  EXPECT_EQ(mgr_popup().popupCount, 0);
  EXPECT_TRUE(journal.empty());
  const auto errors = errorLines();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Failed to load scene 'pop_nowhere' - Please check if the file exists "
                           "and it is correct."),
            std::string::npos);
  // A hide of a scene the manager never loaded does nothing.
  auto stranger = MgrPopup::newDlgScene();
  // The scene carries a registered name, yet the manager did not show it, so hiding it must not
  // start an exit.
  stranger->sceneName = "pop_a";
  mgr_popup().hide(*stranger);
  EXPECT_EQ(mgr_popup().operateStatus, 0);
}

TEST_F(PopupTest, AModalLayerBlocksTheScreenEvenWhenInvisible) {
  struct Case {
    bool modal;
    double bgalpha;
    bool hidebg;
    // Only the modal flag decides whether the screen gets the first tap: a layer of alpha 0 still
    // blocks it, and a non-modal popup with alpha 0.5 lets it through.
    bool screenTouched;
  } cases[] = {
      {true, 0, false, false},
      {true, 0.8, true, false},
      {true, 0.5, false, false},
      {false, 0.5, false, true},
  };
  for (const auto& c : cases) {
    mgr_popup().show("pop_a", {.isModal = c.modal, .bgalpha = c.bgalpha, .isHidebg = c.hidebg});
    advance(100);
    journal.clear();
    tapAt(20, 20);    // outside the popup's box
    tapAt(300, 450);  // on it
    std::vector<std::string> expected;
    if (c.screenTouched) expected.push_back("screen:touched");
    expected.push_back("pop_a:touched");
    EXPECT_EQ(journal, expected) << c.modal << " " << c.bgalpha;
    if (c.modal) {
      // For a modal popup the blocking layer is the first child of the background group. A hidden
      // background gives it alpha 0.01 in place of the 0.8 asked for.
      auto layer = std::dynamic_pointer_cast<platform::Rect>(popup("pop_a")->bg->children()[0]);
      EXPECT_DOUBLE_EQ(layer->alpha, c.hidebg ? 0.01 : c.bgalpha);
    }
    // The popup has to be gone before the next case, since showing an open one would reuse it.
    mgr_popup().hide(*popup("pop_a"));
    advance(100);
  }
}

TEST_F(PopupTest, EffectsMoveTheViewInAndOut) {
  const double W = platform::displayConfig().contentWidth();
  struct Case {
    std::string effect;
    // Both are x positions of the view. slideLeft comes in from the right and leaves to the left,
    // while fromRight goes back to where it came from.
    double entryStart, exitEnd;
  } cases[] = {{"slideLeft", W, -W}, {"fromRight", W, W}, {"slideRight", -W, W}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    journal.clear();
    mgr_popup().show("pop_a", {.effect = c.effect, .time = 300});
    // Held so that the view can still be read during the exit. The last check finds no popup
    // although this pointer keeps the object alive, so find() goes by what the manager holds.
    auto shown = popup("pop_a");
    EXPECT_DOUBLE_EQ(shown->view->x, c.entryStart);
    EXPECT_DOUBLE_EQ(shown->bg->alpha, 0.01);
    // Halfway through the 300 ms the view is still on its way and enter has not come; the next 200
    // ms carry it past the end.
    advance(150);
    EXPECT_GT(std::abs(shown->view->x), 1);
    EXPECT_EQ(journal.back(), "screen:began pop_a");
    advance(200);
    EXPECT_DOUBLE_EQ(shown->view->x, 0);
    EXPECT_DOUBLE_EQ(shown->bg->alpha, 1);
    EXPECT_EQ(journal.back(), "pop_a:enter");
    PopupHideOptions out;
    out.effect = c.effect;
    out.time = 300;
    mgr_popup().hide(*shown, out);
    advance(240);
    // Most of the way out, on the effect's side.
    EXPECT_GT(shown->view->x / c.exitEnd, 0.6);
    advance(100);
    EXPECT_FALSE(popup("pop_a"));
  }
}

}  // namespace
