/*
 * Runs scene changes through the scene manager and checks the exact order in which scenes are told
 * about them, along with view visibility, touches, alerts and stage order. Recording scenes append
 * each notification to one shared journal, and the fixture empties it and defines scenes "a" and
 * "b" before each test. Tests then call goTo, move the loop's time by hand where a fade is
 * involved, and compare the journal or the views. Several tests clear the journal midway, so that
 * only the change under test is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/input/input.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/scene.h"

namespace {

using namespace platform;

// Shared by all recorders, because the order between two scenes matters as much as the order
// within one.
std::vector<std::string> journal;

// Writes every notification as "name:what".
class Recorder : public Scene {
 public:
  void create(const Json& params) override {
    std::string what = "create";
    // Null params add nothing, so a plain goTo is logged as "a:create" and one with params as
    // "a:create {"level":3}".
    if (!params.is_null()) what += ' ' + params.dump();
    note(what);
    view()->add<enginetest::Block>(10, 10)->id = "inside_" + name();
  }
  void willEnter(const Json&) override { note("willEnter"); }
  void enter(const Json&) override { note("enter"); }
  void exit() override { note("exit"); }
  void didExit() override { note("didExit"); }
  void destroy() override { note("destroy"); }
  void event(std::string_view what, const Json&) override { note("event " + std::string(what)); }

 private:
  void note(const std::string& what) { journal.push_back(name() + ":" + what); }
};

class SceneTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    journal.clear();
    // Both names get the same class; the journal tells them apart by name(), which these factories
    // do not pass in.
    for (auto name : {"a", "b"}) scenes().define(name, [] { return std::make_unique<Recorder>(); });
  }
};

TEST_F(SceneTest, NotificationsComeInTheUsualOrderAndViewsAreDiscarded) {
  scenes().setDiscardOnChange(true);
  EXPECT_TRUE(scenes().goTo("a", {.params = {{"level", 3}}}));
  EXPECT_TRUE(scenes().goTo("b"));
  // The new scene is created and told willEnter before the old one hears didExit, and the old view
  // is destroyed last, once the new scene has entered.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create {\"level\":3}", "a:willEnter", "a:enter",
                                               "a:exit", "b:create", "b:willEnter", "a:didExit",
                                               "b:enter", "a:destroy"}));
  // Discarding drops the view only: find still returns the scene object.
  EXPECT_EQ(scenes().find("a")->view(), nullptr);
  EXPECT_EQ(scenes().currentName(), "b");
  journal.clear();
  scenes().goTo("a");  // built anew, the scene object is the same
  EXPECT_EQ(journal.front(), "b:exit");
  EXPECT_EQ(journal[1], "a:create");
}

TEST_F(SceneTest, WithoutDiscardingAViewIsKeptHiddenAndShownAgain) {
  scenes().goTo("a");
  auto firstView = scenes().find("a")->view();
  scenes().goTo("b");
  EXPECT_FALSE(firstView->visible);
  journal.clear();
  scenes().goTo("a");
  EXPECT_EQ(scenes().find("a")->view(), firstView);
  EXPECT_TRUE(firstView->visible);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:create"), 0);
}

TEST_F(SceneTest, FadeRunsOutThenInAndBlocksTouchesMeanwhile) {
  scenes().goTo("a");
  scenes().goTo("b", {.effect = "fade", .timeMs = 400});
  auto oldView = scenes().find("a")->view();
  auto newView = scenes().find("b")->view();
  EXPECT_TRUE(input().stageBlocked());
  // The 400 ms fade is sampled at 100 ms (old view fading, new one still clear), 300 ms (old one
  // gone, new one appearing) and 450 ms, past its end.
  loop().advance(100);
  EXPECT_LT(oldView->alpha, 1);
  EXPECT_DOUBLE_EQ(newView->alpha, 0);
  loop().advance(200);
  EXPECT_DOUBLE_EQ(oldView->alpha, 0);
  EXPECT_GT(newView->alpha, 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:enter"), 0);
  loop().advance(150);
  EXPECT_DOUBLE_EQ(newView->alpha, 1);
  EXPECT_FALSE(input().stageBlocked());
  EXPECT_EQ(journal.back(), "b:enter");
}

TEST_F(SceneTest, AGoToDuringAFadeFinishesItFirst) {
  scenes().setDiscardOnChange(true);
  scenes().goTo("a");
  scenes().goTo("b", {.effect = "fade", .timeMs = 400});
  scenes().goTo("a");
  EXPECT_EQ(scenes().currentName(), "a");
  // Six entries come before these: three for showing "a" and three for starting the fade. Of the
  // nine, the first three finish the fade and the other six are the whole change back to "a".
  const std::vector<std::string> tail(journal.end() - 9, journal.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"a:didExit", "b:enter", "a:destroy", "b:exit", "a:create",
                                      "a:willEnter", "b:didExit", "a:enter", "b:destroy"}));
  const auto before = journal.size();
  loop().advance(1000);  // the old transition's timer does not fire again
  EXPECT_EQ(journal.size(), before);
}

TEST_F(SceneTest, TheCurrentSceneOrAnUnknownNameChangesNothing) {
  scenes().goTo("a");
  journal.clear();
  EXPECT_TRUE(scenes().goTo("a"));
  EXPECT_FALSE(scenes().goTo("nowhere"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(scenes().currentName(), "a");
  // A defined scene has no object until its first visit.
  EXPECT_EQ(scenes().find("b"), nullptr);  // never visited
}

// A scene that sends the player on to another scene from one of its notifications.
class Redirect : public Recorder {
 public:
  explicit Redirect(bool fromEnter) : fromEnter_(fromEnter) {}
  void create(const Json& params) override {
    // Recorded before redirecting, so the journal shows the notification that asked for the
    // change.
    Recorder::create(params);
    if (!fromEnter_) scenes().goTo("b");
  }
  void enter(const Json& params) override {
    Recorder::enter(params);
    if (fromEnter_) scenes().goTo("b");
  }

 private:
  bool fromEnter_;
};

TEST_F(SceneTest, AGoToFromANotificationRunsAfterTheChangeUnderWay) {
  for (bool fromEnter : {false, true}) {
    // Scene objects outlive their views, so each round starts afresh to get an "r" built with its
    // own flag.
    freshProcess();
    SetUp();
    scenes().setDiscardOnChange(true);
    scenes().define("r", [fromEnter] { return std::make_unique<Redirect>(fromEnter); });
    scenes().goTo("a");
    journal.clear();
    scenes().goTo("r", {.effect = fromEnter ? "fade" : "", .timeMs = 200});
    // Outlasts the 200 ms fade of the first round; the second round has no effect to wait for.
    loop().advance(300);
    EXPECT_EQ(scenes().currentName(), "b") << fromEnter;
    // Both rounds must give the same list: "r:exit" comes only after "a:destroy", the last step of
    // the first change, even when "r" asked to leave as early as its create.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:exit", "r:create", "r:willEnter", "a:didExit", "r:enter",
                                        "a:destroy", "r:exit", "b:create", "b:willEnter",
                                        "r:didExit", "b:enter", "r:destroy"}))
        << fromEnter;
    EXPECT_TRUE(scenes().find("b")->view()->visible);
    EXPECT_EQ(scenes().find("r")->view(), nullptr);
  }
}

TEST_F(SceneTest, APressHeldOnTheScreenBeingLeftEndsCancelled) {
  struct Case {
    const char* what;
    bool changeFromItsOwnPress;
  } cases[] = {{"changed by a timer while held", false}, {"changed by its own press", true}};
  for (const auto& c : cases) {
    scenes().goTo("a");
    // The screen keeps its button alive after its view is thrown away.
    auto button = scenes().current()->view()->add<enginetest::Block>(100, 100);
    button->x = button->y = 200;
    std::vector<std::string> phases;
    button->onTouch = [&](const TouchEvent& e) {
      phases.emplace_back(touchPhaseName(e.phase));
      // Here the scene changes while the button's own handler is still running.
      if (e.phase == TouchPhase::Began && c.changeFromItsOwnPress) scenes().goTo("b");
      return true;
    };
    input().touch(TouchPhase::Began, {200, 200});
    if (!c.changeFromItsOwnPress) scenes().goTo("b");
    input().touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(scenes().currentName(), "b") << c.what;
    // An "ended" would count as a tap on a button whose screen has already been left.
    EXPECT_TRUE(std::find(phases.begin(), phases.end(), "ended") == phases.end()) << c.what;
    scenes().goTo("a");
  }
}

TEST_F(SceneTest, LeavingASceneAnswersTheAlertsThatBelongToIt) {
  scenes().goTo("a");
  std::vector<int> answers;
  const auto asked =
      alerts().show("Skip?", "", {"Skip", "Keep"}, [&](int i) { answers.push_back(i); });
  // Buttons count from 1, so 2 is "Keep", and that is the answer expected when the scene is left.
  alerts().setCancelButton(asked, 2);
  alerts().belongTo(asked, "a");
  scenes().goTo("a");  // the current scene again: nothing is left
  EXPECT_TRUE(alerts().open());
  scenes().goTo("b", {.effect = "fade", .timeMs = 200});
  EXPECT_FALSE(alerts().open());  // gone as the scene is left, before the fade
  loop().tick();
  EXPECT_EQ(answers, std::vector<int>{2});
}

TEST_F(SceneTest, CustomEventsGoToTheCurrentScene) {
  // With no scene shown yet there is nobody to receive the event, so sendEvent returns false.
  EXPECT_FALSE(scenes().sendEvent("xadbarready"));
  scenes().goTo("a");
  scenes().goTo("b");
  EXPECT_TRUE(scenes().sendEvent("xadbarready"));
  EXPECT_EQ(journal.back(), "b:event xadbarready");
}

TEST_F(SceneTest, ScenesLieBelowWhatElseIsOnTheStage) {
  // Added before a scene is shown: showing one must not lift the scene layer above it.
  auto popup = stage().add<Group>();
  scenes().goTo("a");
  EXPECT_EQ(stage().indexOf(scenes().layer()), 0u);
  EXPECT_EQ(stage().children().back(), popup);
}

}  // namespace
