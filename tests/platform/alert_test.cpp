/*
 * Checks the stack of native alerts without drawing any. Showing an alert gives an id, which later
 * calls use to cancel it, choose its default and cancel buttons or tie it to a scene, while
 * answer() goes to the top alert. Callbacks run from the loop, so a test ticks the loop before it
 * looks at what was answered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loop.h"
#include "platform/native/alert.h"

namespace {

using platform::Alerts;

TEST(Alerts, AnswerCallsBackOnALaterTickWithTheOneBasedIndex) {
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  Alerts alerts;
  int answered = 0;
  alerts.show("Rate", "Do you like it?", {"Later", "Rate now"}, [&](int i) { answered = i; });
  // Two buttons make 1 and 2 the valid answers. A refused answer leaves the alert open, so the 2
  // that follows is still accepted.
  EXPECT_FALSE(alerts.answer(0));
  EXPECT_FALSE(alerts.answer(3));
  EXPECT_TRUE(alerts.answer(2));
  EXPECT_EQ(answered, 0);  // never inside the call
  platform::loop().tick();
  EXPECT_EQ(answered, 2);
  EXPECT_FALSE(alerts.open());
}

TEST(Alerts, StackedAlertsAnswerTopFirstAndCancelRemovesWithoutCallback) {
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  Alerts alerts;
  int calls = 0;
  auto first = alerts.show("A", "", {"OK"}, [&](int) { ++calls; });
  alerts.show("B", "", {"OK"}, [&](int) { calls += 10; });
  EXPECT_EQ(alerts.topAsJson()["title"], "B");
  // The first alert lies under B, so an id can remove one that is not on top. The callbacks add 1
  // and 10: a total of 10 proves that only B's ran.
  EXPECT_TRUE(alerts.cancel(first));
  EXPECT_TRUE(alerts.answer(1));
  platform::loop().tick();
  EXPECT_EQ(calls, 10);
  EXPECT_TRUE(alerts.topAsJson().is_null());
}

TEST(Alerts, DefaultAndCancelButtonsMustBeButtonsOfAnOpenAlert) {
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  Alerts alerts;
  const auto id = alerts.show("Start again?", "", {"Restart", "Cancel"});
  const struct {
    int index;
    bool accepted;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  // With two buttons, 0 and 3 fall just outside the range. The refused 3 comes last and must leave
  // the 2 set before it in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(alerts.setDefaultButton(id, c.index), c.accepted);
    EXPECT_EQ(alerts.setCancelButton(id, c.index), c.accepted);
  }
  EXPECT_EQ(alerts.top()->defaultButton, 2);  // the last accepted one
  EXPECT_EQ(alerts.top()->cancelButton, 2);
  ASSERT_TRUE(alerts.cancel(id));
  EXPECT_FALSE(alerts.setDefaultButton(id, 1));
  EXPECT_FALSE(alerts.belongTo(id, "scn_guess"));
}

TEST(Alerts, LeavingASceneAnswersItsAlertsAsTheirCancelButtonAndKeepsTheOthers) {
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  Alerts alerts;
  std::vector<std::string> answers;
  // The returned callback outlives this call, so it copies the name pointer, which points to a
  // literal, and refers only to the answers of the test. Button 2 of "skip" is noted as "skip2".
  auto record = [&](const char* name) {
    return [&answers, name](int i) { answers.push_back(name + std::to_string(i)); };
  };
  const auto skip = alerts.show("Skip this picture?", "", {"Skip", "Keep"}, record("skip"));
  alerts.setCancelButton(skip, 2);
  alerts.belongTo(skip, "scn_guess");
  const auto app = alerts.show("Update", "", {"Later"}, record("update"));  // the game's own
  const auto tips = alerts.show("Tips", "", {"OK"}, record("tips"));        // no cancel button
  alerts.belongTo(tips, "scn_guess");
  const auto menu = alerts.show("Start again?", "", {"Restart", "Cancel"}, record("menu"));
  alerts.setCancelButton(menu, 2);
  alerts.belongTo(menu, "scn_mainmenu");

  // Of the two alerts of this scene, the first is answered with its cancel button 2. The tips have
  // no cancel button, so they go without calling back.
  alerts.closeSceneAlerts("scn_guess");
  EXPECT_TRUE(answers.empty());  // answers come on a later tick, as a player's would
  platform::loop().tick();
  EXPECT_EQ(answers, std::vector<std::string>{"skip2"});
  // The menu alert belongs to another scene and was shown last, so it is now on top.
  EXPECT_EQ(alerts.top()->id, menu);
  EXPECT_FALSE(alerts.cancel(skip));
  EXPECT_FALSE(alerts.cancel(tips));
  EXPECT_TRUE(alerts.cancel(menu));
  EXPECT_TRUE(alerts.cancel(app));
  alerts.closeSceneAlerts("");  // alerts of no scene are never closed this way
  EXPECT_FALSE(alerts.open());
}

}  // namespace
