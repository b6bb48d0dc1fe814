// Loading a screen's or a popup's layout: the handler reports touches while its owner lives and
// never after, a fault in it is contained, and a layout that cannot be built is logged by owner.
#include "game/screen_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/common_env.h"
#include "common/mgr_tui.h"
#include "platform/display/group.h"
#include "platform/input/input.h"

namespace {

class ScreenLayout : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    logErrorsToFile();
    writeRes("pad.tui", R"({"type": "rect", "id": "pad", "color": [1, 2, 3],
      "boxsize": [100, 100, 0], "pos": [0, 0, 1], "anchor": [0, 1], "touchable": true})");
    platform::stage().insert(view);
  }
  void press() {
    platform::input().touch(platform::TouchPhase::Began, {50, 50});
    platform::input().touch(platform::TouchPhase::Ended, {50, 50});
  }
  std::shared_ptr<TuiElement> load(TuiHandler handler) {
    return screen_layout::load("scn_test", "pad.tui", life, *view, std::move(handler));
  }
  TuiHandler recording() {
    return [this](const TuiEvent& event) {
      phases.push_back(event.phase);
      return true;
    };
  }

  std::shared_ptr<platform::Group> view = std::make_shared<platform::Group>();
  platform::LifetimeToken life;
  std::vector<std::string> phases;
};

TEST_F(ScreenLayout, TheHandlerHearsTouchesOnlyWhileItsOwnerLives) {
  ASSERT_TRUE(load(recording()));
  press();
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", ""}));  // "" is the tap
  phases.clear();
  life.expire();  // the owner's destroy step; its layout is still on the stage
  press();
  EXPECT_TRUE(phases.empty());
}

TEST_F(ScreenLayout, ALaterVisitEndsTheLifetimeOfTheEarlierOne) {
  ASSERT_TRUE(load(recording()));
  // A second visit builds its own tree (off the stage here); the first tree stays under the finger.
  platform::Group offStage;
  ASSERT_TRUE(screen_layout::load("scn_test", "pad.tui", life, offStage, recording()));
  press();
  EXPECT_TRUE(phases.empty());
}

TEST_F(ScreenLayout, AFaultInTheHandlerIsLoggedUnderTheOwnersName) {
  ASSERT_TRUE(load([](const TuiEvent&) -> bool { throw std::runtime_error("boom"); }));
  press();
  const auto lines = errorLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("scn_test.onTUIEvent"), std::string::npos) << lines.front();
}

TEST_F(ScreenLayout, ALayoutThatCannotBeBuiltIsLoggedAndNothingIsInserted) {
  EXPECT_FALSE(screen_layout::load("pop_test", "missing.tui", life, *view, recording()));
  EXPECT_EQ(view->numChildren(), 0u);
  const auto lines = errorLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("pop_test cannot build"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("missing.tui"), std::string::npos) << lines.back();
}

}  // namespace
