#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ads_chartboost.h"
#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_ads.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/xadbar.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/loop.h"
#include "platform/native/activity_indicator.h"
#include "platform/native/alert.h"
#include "platform/services/ads.h"
#include "platform/services/ads_client.h"
#include "platform/services/service_log.h"
#include "support/service_env.h"

namespace {

using platform::AdEvent;

class Ads : public CommonEnv {
 protected:
  void SetUp() override {
    // Made before the base set-up and released after the base tear-down, so the service
    // environment outlives the resets and the folder clean-up.
    env = std::make_unique<testsupport::ServiceEnv>();
    CommonEnv::SetUp();
    // Has to be written before mgr_lang().init(). The {1} is where the number of minutes goes in.
    writeRes("lang/lang.jsn", R"({"adswait_title":"Wait","adswait_message":"Try in {1} min",
      "adswait_button":"OK","adserror_title":"No video","adserror_message":"Try later",
      "adserror_button":"Close"})");
    mgr_settings().load();
    mgr_lang().init();
    // Replaces the profile chosen by CommonEnv. It comes before enableAds because configure
    // resolves the entries for the store target of the current device.
    platform::device().use(*platform::findProfile("android"));
    enableAds(true);
    resetAll();
  }
  void TearDown() override {
    resetAll();
    CommonEnv::TearDown();
    env.reset();
  }
  // Also called between the rows of a table, so that no banner, page, video or alert carries over.
  // Configuration, device profile and settings are left as they are; a test that needs them
  // changed between rows does so itself.
  static void resetAll() {
    mgr_ads().reset();
    ads_chartboost().reset();
    platform::ads().reset();
    platform::ads().useStandIn(true);  // these tests play with the stand-in ad networks
    platform::adsClient().reset();
    platform::adsClient().setApiHost("");  // the package serves its own pages
    platform::activityIndicator().hide();
    platform::alerts().clear();
  }
  // The network ids are given even when ads are off, so a test of disabled ads depends on the flag
  // and not on a missing id.
  static void enableAds(bool on) {
    configure({{"enableAds", on},
               {"ChartBoost_AppId", "CB"},
               {"ChartBoost_AppSignature", "SIG"},
               {"Admob_AppId", "AM"},
               {"Vungle_AppId", "VG"}});
  }
  // The callbacks are passed in the order begin, error, end. Each adds its name to calls, so a
  // test can check both which ones ran and in what order.
  void requestVideo() {
    mgr_ads().showVungleAd([this] { calls.push_back("begin"); },
                           [this] { calls.push_back("error"); },
                           [this] { calls.push_back("end"); });
  }
  // Asks both the manager's pointer and the stage, so a mask that was dropped from one of them
  // counts as down.
  static bool maskUp() {
    return mgr_ads().maskall4Vungle && platform::stage().findById("maskall4Vungle") != nullptr;
  }
  // Counts the requests that reached the video network, retries included; a request refused
  // beforehand leaves no entry.
  static int videoAsks() {
    int asks = 0;
    for (const auto& e : platform::serviceLog().entries("ads")) {
      if (e["call"] == "show" && e["provider"] == "vungle") ++asks;
    }
    return asks;
  }
  std::unique_ptr<testsupport::ServiceEnv> env;
  std::vector<std::string> calls;
};

// A counter stored as the placement's name plus "_times" starts at 1 and goes up with each ask,
// passed or not. An ask passes when the counter is a multiple of the period: with 3, the counts 1
// and 2 are refused and 3 passes. Period 0 lets nothing through, and no value lets everything
// through.
TEST_F(Ads, TheFrequencyRuleLetsEveryPthAskThroughAndAlwaysCounts) {
  struct Case {
    Json period;
    std::vector<bool> decisions;
  } cases[] = {
      {nullptr, {true, true, true}},
      {1, {true, true, true}},
      {0, {false, false, false}},
      {3, {false, false, true, false, false, true}},
      {2, {false, true, false, true}},
      {"2", {false, true, false, true}},  // a numeric text from the update check
      {"often", {true, true}},            // not a number: no value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period.dump());
    mgr_settings().set("u_cb_level", c.period);
    // Without this, a row would go on from the count the previous row reached.
    mgr_settings().set("u_cb_level_times", nullptr);
    std::vector<bool> got;
    for (std::size_t i = 0; i < c.decisions.size(); ++i) {
      got.push_back(mgr_ads().calcShoworNot("u_cb_level"));
      if (i == 0) {
        EXPECT_EQ(mgr_settings().get("u_cb_level_times"), 2);
      }
    }
    EXPECT_EQ(got, c.decisions);
    EXPECT_EQ(mgr_settings().get("u_cb_level_times"), static_cast<int>(c.decisions.size()) + 1);
  }
}

TEST_F(Ads, WithAdsDisabledTheRuleStillDecidesButNothingIsShown) {
  configure({{"enableAds", false}, {"xadbar_cid", "7"}});
  mgr_ads().init();
  EXPECT_EQ(xadbar().cid, 7);  // the cross-promotion bar does not depend on ads
  mgr_settings().set("u_cb_start", 2);
  // The return value is the rule's decision, not whether an ad appeared. With period 2, count 1 is
  // refused and count 2 passes, which leaves the counter at 3 although nothing is shown.
  EXPECT_FALSE(mgr_ads().showChartboost("u_cb_start"));
  EXPECT_TRUE(mgr_ads().showChartboost("u_cb_start"));
  EXPECT_EQ(mgr_settings().get("u_cb_start_times"), 3);
  mgr_ads().showMoreAppsPages();
  mgr_ads().banner_show("u_am_game");
  EXPECT_TRUE(mgr_ads().bBannnerShow);
  // Gives a page time to turn up before its absence is checked; where ads do work, a page is up
  // after 400 ms.
  platform::loop().advance(1000);
  EXPECT_EQ(platform::ads().page(), platform::AdPage::None);
  EXPECT_FALSE(platform::ads().bannerVisible());
  EXPECT_TRUE(platform::serviceLog().entries("ads").empty());
}

// Without an ad provider (the stand-in off, as players have it) the game behaves as with ads
// disabled: the rules still count, and nothing is asked of a network or drawn.
TEST_F(Ads, WithoutAnAdProviderTheRuleStillDecidesButNothingIsShownOrOffered) {
  platform::ads().useStandIn(false);
  mgr_ads().init();
  mgr_settings().set("u_cb_start", 2);
  EXPECT_FALSE(mgr_ads().showChartboost("u_cb_start"));
  EXPECT_TRUE(mgr_ads().showChartboost("u_cb_start"));
  EXPECT_EQ(mgr_settings().get("u_cb_start_times"), 3);
  mgr_ads().showMoreAppsPages();
  mgr_ads().banner_show("u_am_game");
  EXPECT_TRUE(mgr_ads().bBannnerShow);  // the game's wish, as with ads disabled
  EXPECT_FALSE(mgr_ads().videoAvailable());
  platform::loop().advance(1000);
  EXPECT_EQ(platform::ads().page(), platform::AdPage::None);
  EXPECT_FALSE(platform::ads().bannerVisible());
  EXPECT_FALSE(platform::adsClient().started());
  EXPECT_TRUE(platform::serviceLog().entries("ads").empty());
}

TEST_F(Ads, AVideoAndTheMoreAppsPageAreAvailableOnlyWithAdsAProviderAndTheirNetwork) {
  // Video and the more-apps page have separate columns because they depend on different networks:
  // the simulator lacks the first and still has the second.
  struct Case {
    const char* name;
    bool enabled;
    bool standIn;
    const char* profile;
    bool video;
    bool moreApps;
  } cases[] = {
      {"a phone with the stand-in", true, true, "android", true, true},
      {"no ad provider", true, false, "android", false, false},
      {"ads disabled", false, true, "android", false, false},
      {"the simulator starts no video network", true, true, "simulator", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    enableAds(c.enabled);
    platform::ads().useStandIn(c.standIn);
    platform::device().use(*platform::findProfile(c.profile));
    mgr_ads().init();
    EXPECT_EQ(mgr_ads().videoAvailable(), c.video);
    EXPECT_EQ(mgr_ads().moreAppsAvailable(), c.moreApps);
  }
}

// A QA build names the stand-in in its configuration; a script switches it on or off while the
// game runs, and the networks start when it comes.
TEST_F(Ads, TheStandInComesFromTheConfigurationOrLaterFromASwitch) {
  // Off first, so that the provider found after init can come from nothing but the configuration
  // flag.
  platform::ads().useStandIn(false);
  cfg().set(MgrAds::kStandInFlag, true);
  mgr_ads().init();
  EXPECT_TRUE(platform::ads().available());
  EXPECT_TRUE(mgr_ads().videoAvailable());

  resetAll();
  platform::ads().useStandIn(false);
  cfg().set(MgrAds::kStandInFlag, false);
  mgr_ads().init();
  EXPECT_FALSE(mgr_ads().videoAvailable());
  // There is no second init: the switch alone has to start the client and make videos and banners
  // available.
  platform::ads().useStandIn(true);
  EXPECT_TRUE(mgr_ads().videoAvailable());
  EXPECT_TRUE(platform::adsClient().started());
  mgr_ads().banner_show("u_am_game");
  EXPECT_TRUE(platform::ads().bannerVisible());
}

TEST_F(Ads, SwitchingTheStandInOffTakesTheBannerAndAVideoUnderWayDown) {
  mgr_ads().init();
  mgr_ads().banner_show("u_am_game");
  requestVideo();
  ASSERT_TRUE(platform::ads().bannerVisible());
  ASSERT_TRUE(mgr_ads().bVungleLoading);
  platform::ads().useStandIn(false);
  EXPECT_FALSE(platform::ads().bannerVisible());
  EXPECT_EQ(platform::ads().stateAsJson()["loading"], false);
  // The video will never report: it ends as a final failure does, and the screen is usable.
  EXPECT_EQ(calls, (std::vector<std::string>{"error"}));
  EXPECT_FALSE(maskUp());
  EXPECT_FALSE(mgr_ads().bVungleLoading);
  // A late load or a retry would show up here as a second callback.
  platform::loop().advance(10000);
  EXPECT_EQ(calls, (std::vector<std::string>{"error"}));
  EXPECT_FALSE(mgr_ads().videoAvailable());
}

TEST_F(Ads, AnInterstitialThatPassesTheRuleIsShown) {
  mgr_ads().init();
  // No period is set for this placement, so the first ask passes.
  EXPECT_TRUE(mgr_ads().showChartboost("u_cb_start"));
  platform::loop().advance(400);
  EXPECT_EQ(platform::ads().page(), platform::AdPage::Interstitial);
}

TEST_F(Ads, TheBannerFollowsItsRuleAndRemembersEveryRequest) {
  mgr_ads().init();
  // With period 2 the first ask is refused, yet its placement and position are remembered. The
  // second passes and, having no position, clears the earlier "top", so the banner appears away
  // from the top.
  mgr_settings().set("u_am_game", 2);
  mgr_ads().banner_show("u_am_game", "top");
  EXPECT_EQ(mgr_ads().bBannnerShowType, "u_am_game");
  EXPECT_EQ(mgr_ads().position, "top");
  EXPECT_FALSE(mgr_ads().bBannnerShow);
  EXPECT_FALSE(platform::ads().bannerVisible());
  mgr_ads().banner_show("u_am_game");
  EXPECT_TRUE(mgr_ads().bBannnerShow);
  EXPECT_TRUE(platform::ads().bannerVisible());
  EXPECT_FALSE(platform::ads().bannerAtTop());
  EXPECT_FALSE(mgr_ads().position.has_value());
  mgr_ads().banner_hide();
  EXPECT_FALSE(mgr_ads().bBannnerShow);
  EXPECT_FALSE(platform::ads().bannerVisible());
}

TEST_F(Ads, TheBannerGoesWhileAFullScreenPageIsUpAndComesBackAfter) {
  mgr_ads().init();
  mgr_ads().banner_show("u_am_game");
  ASSERT_TRUE(platform::ads().bannerVisible());
  mgr_ads().showMoreAppsPages();
  platform::loop().advance(400);
  ASSERT_EQ(platform::ads().page(), platform::AdPage::MoreApps);
  EXPECT_FALSE(platform::ads().bannerVisible());
  EXPECT_TRUE(mgr_ads().bBannnerShow);  // still wanted
  // Bringing the banner back is a new ask under the rule. The first banner_show moved the counter
  // from 1 to 2, and this return moves it to 3.
  platform::ads().closePage();
  platform::loop().advance(100);
  EXPECT_TRUE(platform::ads().bannerVisible());

  // A page that fails to load brings it back too, under the placement's rule (now period 2:
  // the counter stands at 3, so the first ask after the failure is refused).
  mgr_settings().set("u_am_game", 2);
  // Hidden by hand, so that a banner seen after the failed page could only be one that had been
  // brought back.
  platform::ads().hide();
  platform::ads().script().failNextStarts = 1;
  mgr_ads().showMoreAppsPages();
  platform::loop().advance(400);
  EXPECT_FALSE(platform::ads().bannerVisible());
  EXPECT_EQ(mgr_settings().get("u_am_game_times"), 4);
}

// The reward needs a last view report with a total above zero that was watched to the end: 30 of
// 30 earns it, while 29 of 30 or 0 of 0 is an error. The mask times count from the end report: 100
// ms for an error, and 2000 ms more after a reward.
TEST_F(Ads, TheVideoEndDecidesBetweenRewardAndError) {
  const AdEvent start{"vungle", "adStart"};
  const AdEvent end{"vungle", "adEnd"};
  auto view = [](int total, int watched) {
    return AdEvent{"vungle", "adView", false, {}, {}, total, watched};
  };
  struct Case {
    const char* name;
    std::vector<AdEvent> reports;
    std::string outcome;
    std::int64_t maskDownAfterMs;
  } cases[] = {
      {"30 of 30", {start, view(30, 30), end}, "end", 2100},
      {"29 of 30", {start, view(30, 29), end}, "error", 100},
      {"no view report", {start, end}, "error", 100},
      {"an empty video", {start, view(0, 0), end}, "error", 100},
      {"the last report counts", {start, view(30, 30), view(30, 12), end}, "error", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    mgr_ads().init();
    platform::ads().script().loadMs = 1'000'000;  // these reports come from the test alone
    calls.clear();
    // The previous row's start stored a play time in the settings, which resetAll keeps.
    mgr_settings().set("vungleLastPlayTime", nullptr);
    requestVideo();
    EXPECT_TRUE(maskUp());
    EXPECT_TRUE(platform::activityIndicator().shown());
    // All reports arrive without the loop moving. The start report calls begin at once, while the
    // end report has to wait for the loop, so calls holds just "begin" at this point.
    for (const auto& report : c.reports) mgr_ads().onVungleEvent(report);
    EXPECT_EQ(mgr_settings().get("vungleLastPlayTime"), platform::loop().clock().wallSeconds());
    EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
    platform::loop().advance(150);  // the end is handled 100 ms after its report
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", c.outcome}));
    EXPECT_EQ(maskUp(), c.maskDownAfterMs > 150);
    // Lands on or past the moment the mask is due: 150 + 2100 - 100 = 2150 ms after a reward, and
    // 150 + 100 - 100 = 150 ms after an error.
    platform::loop().advance(c.maskDownAfterMs - 100);
    EXPECT_FALSE(maskUp());
    EXPECT_FALSE(mgr_ads().bVungleLoading);
    EXPECT_FALSE(platform::activityIndicator().shown());
  }
}

TEST_F(Ads, AWholeVideoFromTheStandInEarnsTheReward) {
  mgr_ads().init();
  platform::ads().script().videoSeconds = 4;
  requestVideo();
  platform::loop().advance(400);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
  EXPECT_FALSE(mgr_ads().bVungleLoading);
  EXPECT_TRUE(maskUp());  // up while the video plays
  // Covers the 4 seconds of video and the 100 ms before its end is handled.
  platform::loop().advance(4200);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end"}));
  EXPECT_EQ(mgr_ads().vungleTotalAdSeconds, 4);
  platform::loop().advance(2100);
  EXPECT_FALSE(maskUp());
}

// One request makes at most 21 tries, the first and 20 retries. With 20 failures the last try
// plays; with 21 it fails too, which brings the error callback and the alert. Both rows therefore
// show 21 asks and a retry count of 20.
TEST_F(Ads, TwentyFailedStartsAreRetriedAndTheTwentyFirstBringsTheAlert) {
  struct Case {
    int failures;
    std::vector<std::string> calls;
    bool alert;
  } cases[] = {
      {20, {"begin"}, false},
      {21, {"error"}, true},
  };
  mgr_ads().init();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failures);
    calls.clear();
    platform::serviceLog().clear();
    platform::ads().script().failNextStarts = c.failures;
    requestVideo();
    // Allows 1300 ms for each of the 21 tries plus 200 ms for the last outcome, 27500 ms in all.
    platform::loop().advance(21 * 1300 + 200);
    EXPECT_EQ(videoAsks(), 21);
    EXPECT_EQ(mgr_ads().vungleDownNum, 20);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(platform::alerts().open(), c.alert);
    if (c.alert) {
      EXPECT_EQ(platform::alerts().topAsJson(),
                (Json{{"title", "No video"}, {"message", "Try later"}, {"buttons", {"Close"}}}));
      EXPECT_FALSE(maskUp());
      EXPECT_FALSE(mgr_ads().bVungleLoading);
      EXPECT_FALSE(platform::activityIndicator().shown());
    }
    // In the first row a video is still playing. It is closed, and 2500 ms let its end and the
    // mask's delay pass, because this loop does not call resetAll between rows.
    platform::ads().closePage();
    platform::loop().advance(2500);
    platform::alerts().clear();
    mgr_settings().set("vungleLastPlayTime", nullptr);
  }
}

TEST_F(Ads, ASecondRequestWhileOneLoadsIsIgnored) {
  mgr_ads().init();
  requestVideo();
  bool second = false;
  // All three callbacks set the same flag, so it does not matter which of them a wrongly accepted
  // request would run.
  mgr_ads().showVungleAd([&] { second = true; }, [&] { second = true; }, [&] { second = true; });
  platform::loop().advance(400);
  EXPECT_EQ(videoAsks(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
  platform::loop().advance(10000);
  EXPECT_FALSE(second);
}

// With 5 minutes set, a video played 4 minutes ago blocks the next one and a video played 5
// minutes ago does not. A refusal shows the alert but runs none of the three callbacks, puts up no
// mask and asks nothing of the network.
TEST_F(Ads, TooEarlyAVideoIsRefusedWithTheMinutesToWait) {
  mgr_ads().init();
  mgr_settings().set("u_vungle_mins", 5);
  const auto nowSeconds = platform::loop().clock().wallSeconds();
  mgr_settings().set("vungleLastPlayTime", nowSeconds - 4 * 60);
  requestVideo();
  EXPECT_EQ(platform::alerts().topAsJson(),
            (Json{{"title", "Wait"}, {"message", "Try in 5 min"}, {"buttons", {"OK"}}}));
  EXPECT_FALSE(maskUp());
  EXPECT_FALSE(mgr_ads().bVungleLoading);
  platform::loop().advance(1000);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(videoAsks(), 0);

  platform::alerts().clear();
  mgr_settings().set("vungleLastPlayTime", nowSeconds - 5 * 60);
  requestVideo();
  EXPECT_FALSE(platform::alerts().open());
  EXPECT_TRUE(mgr_ads().bVungleLoading);
  EXPECT_EQ(videoAsks(), 1);
}

// What counts is whether a video is loading. The start report ends the loading, so the first
// resume leaves the mask alone and the second, after that report, removes it.
TEST_F(Ads, AResumeTakesAForgottenMaskDown) {
  mgr_ads().init();
  requestVideo();
  platform::loop().emitSystem(platform::SystemEvent::Resume);
  EXPECT_TRUE(maskUp());  // still loading: the mask stays
  mgr_ads().onVungleEvent({"vungle", "adStart"});
  platform::loop().emitSystem(platform::SystemEvent::Resume);
  EXPECT_FALSE(maskUp());
}

TEST_F(Ads, OnTheSimulatorAVideoRequestEndsThroughOnErrorWithTheMaskDown) {
  // Chosen before init, since that is where the networks are started for the current device.
  platform::device().use(*platform::findProfile("simulator"));
  mgr_ads().init();
  requestVideo();
  // The mask goes up before the failure is known; the error that follows has to take it down again
  // and clear the loading state, or the screen would stay blocked.
  EXPECT_TRUE(maskUp());
  platform::loop().advance(200);
  EXPECT_EQ(calls, (std::vector<std::string>{"error"}));
  EXPECT_FALSE(maskUp());
  EXPECT_FALSE(mgr_ads().bVungleLoading);
  EXPECT_FALSE(platform::activityIndicator().shown());
  EXPECT_TRUE(platform::alerts().open());
}

// Each of the three callbacks runs in its own protected call, named as the error lines say.
TEST_F(Ads, AFailingVideoCallbackIsNamedInItsErrorLines) {
  // resetAll does not touch the configuration, so these switches hold for every row below.
  logErrorsToFile();
  platform::device().use(*platform::findProfile("desktop"));  // error.log in the documents
  const AdEvent start{"vungle", "adStart"};
  const AdEvent end{"vungle", "adEnd"};
  const AdEvent whole{"vungle", "adView", false, {}, {}, 30, 30};
  const AdEvent part{"vungle", "adView", false, {}, {}, 30, 10};
  struct Case {
    std::vector<AdEvent> reports;
    const char* name;
  } cases[] = {
      {{start}, "onVungleBegin callback"},
      {{start, whole, end}, "onVungleEnded callback"},
      {{start, part, end}, "onVunglePlayError callback"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    // Starts each row with an empty log, so the lines found belong to that row's callback.
    std::filesystem::remove(docs / "error.log");
    mgr_ads().init();
    platform::ads().script().loadMs = 1'000'000;  // these reports come from the test alone
    const auto fail = [] { throw std::runtime_error("the caller broke"); };
    // The begin callback fails only in the row that sends nothing but the start report. The other
    // rows pass an empty one, which leaves the later callback as their single source of errors.
    mgr_ads().showVungleAd(c.reports.size() == 1 ? MgrAds::Callback(fail) : MgrAds::Callback{},
                           fail, fail);
    for (const auto& report : c.reports) mgr_ads().onVungleEvent(report);
    platform::loop().advance(150);
    std::vector<std::string> protectedCalls;
    for (const auto& line : errorLines()) {
      // The marker is 20 characters long, so cutting at + 20 leaves the name of the protected call
      // and the tab that ends the logged value.
      if (const auto at = line.find("Error in safe_call :"); at != std::string::npos) {
        protectedCalls.push_back(line.substr(at + 20));
      }
    }
    EXPECT_EQ(protectedCalls, (std::vector<std::string>{std::string(c.name) + "\t"}));
  }
}

TEST_F(Ads, TheMaskSwallowsTouchesAndFailingCallbacksAreContained) {
  logErrorsToFile();
  platform::device().use(*platform::findProfile("desktop"));  // error.log in the documents
  mgr_ads().init();
  mgr_ads().showVungleAd([] { throw std::runtime_error("begin failed"); }, {}, {});
  ASSERT_TRUE(maskUp());
  // Refers to the object the manager holds, so it is used here, before the loop runs on and the
  // mask is taken down.
  const auto& mask = *mgr_ads().maskall4Vungle;
  // The mask is almost invisible yet still takes part in hit testing, and with handlers for both
  // taps and touches it keeps them from what lies below.
  EXPECT_TRUE(mask.isHitTestable);
  EXPECT_DOUBLE_EQ(mask.alpha, 0.01);
  EXPECT_TRUE(mask.onTap && mask.onTouch);
  // The begin callback throws during this step; loading must be marked as finished all the same,
  // with the error in the log.
  platform::loop().advance(400);
  EXPECT_FALSE(mgr_ads().bVungleLoading);
  EXPECT_FALSE(errorLines().empty());
  mgr_ads().onVungleEvent({"vungle", "adEnd"});  // no onError given: the mask still comes down
  platform::loop().advance(200);
  EXPECT_FALSE(maskUp());
}

}  // namespace
