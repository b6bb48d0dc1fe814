/*
 * Opens the share chooser through mgr_appshare and taps its buttons by way of the input system,
 * with the answers of Facebook and the tweet composer scripted beforehand. The results are read
 * from two callback counters, the events the guess screen receives and the alert on top. Time
 * passes only through the loop's advance(), so delays are exact and cost no real waiting. The
 * fixture sets up configuration, settings, texts and registrations first and makes a recording
 * guess screen current last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/registry.h"
#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_facebook.h"
#include "common/mgr_lang.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "common/ui_label.h"
#include "game/mgr_appshare.h"
#include "game/popups/pop_share.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/files.h"
#include "platform/input/input.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/scene.h"
#include "platform/services/composers.h"
#include "platform/services/facebook.h"
#include "support/service_env.h"

namespace {

// Keeps the names of the events it is sent, in order, and ignores their data.
class GuessScreen : public platform::Scene {
 public:
  void event(std::string_view name, const Json&) override { events.emplace_back(name); }
  std::vector<std::string> events;
};

// Throws on each event, to show that a fault in the guess screen does not escape into the loop.
class FailingGuessScreen : public platform::Scene {
 public:
  void event(std::string_view, const Json&) override { throw std::runtime_error("broken"); }
};

class ShareChooser : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    platform::files().setResourceFolders({res, std::filesystem::path(WORDPIC_SOURCE_DIR) / "res"});
    platform::device().use(*platform::findProfile("iphone"));
    // Instagram is switched off here, which is why its button is expected to be hidden.
    configure({{"enabledInstagram", false}, {"shortUrl", "https://wp.example/g"}});
    logErrorsToFile();
    mgr_settings().load();
    mgr_lang().init();
    registerScreensAndPopups();
    mgr_facebook().init();
    // Defined after registerScreensAndPopups(), so that scn_guess opens this recording screen.
    platform::scenes().define("scn_guess", [] { return std::make_unique<GuessScreen>(); });
    platform::scenes().goTo("scn_guess");
  }
  // The popups go first, then a share still under way is ended. The callbacks passed to share()
  // capture this fixture, so nothing may call them once it is destroyed.
  void TearDown() override {
    mgr_popup().reset();
    mgr_share().endShare();
    platform::scenes().reset();
    platform::facebook().reset();
    CommonEnv::TearDown();
  }

  // The 600 ms let the entry effect finish before a test taps. Each error line logged up to then
  // is added as a failure without stopping the test.
  void openChooser(const char* type) {
    mgr_appshare().share(
        "", type, {{"answer", "RED FOX"}}, [this] { ++completed; }, [this] { ++errors; });
    platform::loop().advance(600);  // the entry effect
    for (auto& l : errorLines()) ADD_FAILURE() << l;
  }
  // Finds hidden elements too, so a test can check that a button exists but is not visible; null
  // if the id is not on the stage.
  static std::shared_ptr<platform::DisplayObject> element(const char* id) {
    return platform::stage().findById(id);
  }
  // Presses and releases at the centre of the element's bounds: a box from 100 to 300 is touched
  // at 200. The touch goes through normal input handling instead of calling the button's handler.
  static void tap(const char* id) {
    auto target = element(id);
    ASSERT_TRUE(target) << id;
    const auto box = target->contentBounds();
    const platform::Point centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    platform::input().touch(platform::TouchPhase::Began, centre);
    platform::input().touch(platform::TouchPhase::Ended, centre);
  }
  // Returns a copy of the events so far. It needs scn_guess to be open as a GuessScreen, so the
  // test with the failing screen does not use it.
  std::vector<std::string> guessEvents() const {
    return platform::scenes().find<GuessScreen>("scn_guess")->events;
  }

  testsupport::ServiceEnv env;
  // Counters instead of flags, so that a callback made twice is noticed and a sum of 0 shows that
  // neither was called.
  int completed = 0;
  int errors = 0;
};

TEST_F(ShareChooser, OffersTheUsableTargetsUnderTheTitleOfTheShareType) {
  openChooser("guess");
  EXPECT_EQ(mgr_popup().openPopups(), std::vector<std::string>{"pop_share"});
  auto title = std::dynamic_pointer_cast<LabelElement>(element("lbl_shareto"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->getText(), mgr_lang().getString("mgr_share_title_guess"));
  EXPECT_TRUE(element("btn_sharefacebook")->visible);
  EXPECT_TRUE(element("btn_sharetwitter")->visible);
  EXPECT_FALSE(element("btn_shareinstagram")->visible);  // enabledInstagram is off
}

TEST_F(ShareChooser, CancelClosesAndRestartsTheGuessAnimationASecondLaterWithoutCallbacks) {
  openChooser("guess");
  tap("btn_cancel");
  // Brackets the one-second delay: nothing may have been sent after 900 ms, and exactly one event
  // after 1100 ms.
  platform::loop().advance(900);
  EXPECT_TRUE(mgr_popup().openPopups().empty());
  EXPECT_TRUE(guessEvents().empty());
  platform::loop().advance(200);
  EXPECT_EQ(guessEvents(), std::vector<std::string>{"startBtnAnimation"});
  EXPECT_EQ(completed + errors, 0);
}

TEST_F(ShareChooser, AGuessScreenThatFailsToRestartItsAnimationIsContained) {
  // Replaces the recording screen made in SetUp; the chooser is opened only once the failing one
  // is current.
  platform::scenes().reset();
  platform::scenes().define("scn_guess", [] { return std::make_unique<FailingGuessScreen>(); });
  platform::scenes().goTo("scn_guess");
  openChooser("guess");
  tap("btn_cancel");
  // 1100 ms takes the loop past the delayed restart, where the screen throws. The exception must
  // not come out of advance().
  EXPECT_NO_THROW(platform::loop().advance(1100));
  EXPECT_TRUE(mgr_popup().openPopups().empty());
  EXPECT_EQ(completed + errors, 0);
}

TEST_F(ShareChooser, FacebookButtonSharesWithTheCallersCallbacks) {
  // The reply is queued before the button is tapped. Its address reports success with a post id,
  // which leads to the completion callback.
  platform::facebook().script().dialogs.push_back({"", false, "fbconnect://success?post_id=1"});
  openChooser("complete");
  tap("btn_sharefacebook");
  platform::loop().advance(600);
  EXPECT_TRUE(mgr_popup().openPopups().empty());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(guessEvents().empty());
}

TEST_F(ShareChooser, AFailedTweetIsExplainedThenReportedToTheCaller) {
  // A composer that reports a cancel counts as a failed share, unlike the chooser's own cancel
  // button, which calls neither callback.
  platform::twitterComposer().script().push_back(platform::ComposerReport::Cancelled);
  openChooser("guess");
  tap("btn_sharetwitter");
  platform::loop().advance(600);
  // Nobody has answered the alert at this point, so the caller's error callback does not wait for
  // its button.
  EXPECT_EQ(errors, 1);
  ASSERT_TRUE(platform::alerts().open());
  EXPECT_EQ(platform::alerts().top()->title, mgr_lang().getString("shareerror_title_twitter"));
  EXPECT_EQ(platform::alerts().top()->message, mgr_lang().getString("shareerror_message_twitter"));
  EXPECT_EQ(platform::alerts().top()->buttons,
            std::vector<std::string>{mgr_lang().getString("shareerror_button")});
}

}  // namespace
