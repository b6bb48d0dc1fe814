#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/loop.h"
#include "platform/services/ads.h"
#include "platform/services/service_log.h"

namespace {

using platform::AdEvent;
using platform::AdPage;

class AdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    platform::ads().reset();
    platform::ads().useStandIn(true);
    platform::serviceLog().clear();
    for (const char* provider : {"admob", "vungle", "chartboost"}) {
      ads.init(provider, "id", [this](const AdEvent& e) { events.push_back(e); });
    }
  }
  // An error gets a "!", so a failed start reads "adStart!" and a good one "adStart".
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.type + (e.isError ? "!" : ""));
    return out;
  }
  platform::AdService& ads = platform::ads();
  std::vector<AdEvent> events;
};

TEST_F(AdServiceTest, AVideoCountsDownItsLengthAndReportsTheWholeView) {
  ads.setCurrentProvider("vungle");
  ASSERT_TRUE(ads.show("interstitial", {0, 0, true}));
  EXPECT_FALSE(ads.show("interstitial"));  // one at a time
  platform::loop().advance(ads.script().loadMs + 40);
  EXPECT_EQ(types(), (std::vector<std::string>{"adStart"}));
  EXPECT_EQ(ads.page(), AdPage::Video);
  platform::loop().advance(3000);
  EXPECT_EQ(ads.videoSecondsWatched(), 3);
  // 40 + 3000 + 2100 = 5140 ms of playing passes the 5 seconds of the video, so it ends by itself.
  platform::loop().advance(2100);
  EXPECT_EQ(types(), (std::vector<std::string>{"adStart", "adView", "adEnd"}));
  EXPECT_EQ(events[1].totalAdSeconds, 5);
  EXPECT_EQ(events[1].secondsWatched, 5);
  EXPECT_EQ(ads.page(), AdPage::None);
}

TEST_F(AdServiceTest, ClosingEarlyAndScriptedAnswers) {
  ads.setCurrentProvider("vungle");
  // The first two starts fail and the third plays; closing it at 2.5 seconds reports 2 whole
  // seconds watched out of 5.
  ads.script().failNextStarts = 2;
  ads.script().closeAfterSeconds = 2.5;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ads.show("interstitial"));
    platform::loop().advance(400);
  }
  EXPECT_EQ(types(), (std::vector<std::string>{"adStart!", "adStart!", "adStart"}));
  platform::loop().advance(2600);
  EXPECT_EQ(types().back(), "adEnd");
  EXPECT_EQ(events[events.size() - 2].secondsWatched, 2);
  EXPECT_EQ(events[events.size() - 2].totalAdSeconds, 5);

  ads.script().closeAfterSeconds.reset();
  ads.show("interstitial");
  platform::loop().advance(1400);
  EXPECT_TRUE(ads.closePage());  // the player's close button
  // The tick lets the closing events arrive. The view is reported just before the end, hence
  // size() - 2.
  platform::loop().tick();
  EXPECT_EQ(events[events.size() - 2].secondsWatched, 1);
  EXPECT_FALSE(ads.closePage());
}

TEST_F(AdServiceTest, FullScreenPagesReportTheNetworksNamesAndTheBannerSitsAtTheBottom) {
  ads.setCurrentProvider("chartboost");
  ASSERT_TRUE(ads.show("fullscreen", {0, 0, false, "Level"}));
  platform::loop().advance(400);
  EXPECT_EQ(ads.page(), AdPage::Interstitial);
  ads.closePage();
  platform::loop().tick();
  ads.script().failNextStarts = 1;
  ads.show("moreapps");
  platform::loop().advance(400);
  EXPECT_EQ(types(), (std::vector<std::string>{"didShowInterstitial", "didCloseInterstitial",
                                               "didFailToLoadMoreApps!"}));
  EXPECT_EQ(events[0].location, "Level");
  EXPECT_FALSE(ads.show("banner"));

  ads.setCurrentProvider("admob");
  ads.show("banner", {0, 10000});
  EXPECT_TRUE(ads.bannerVisible());
  EXPECT_FALSE(ads.bannerAtTop());
  EXPECT_EQ(ads.stateAsJson()["banner"], "bottom");
  ads.hide();
  EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(AdServiceTest, AProviderThatWasNeverStartedServesNothing) {
  // Undoes the init calls of SetUp, so vungle can still be made current but has not been started.
  ads.reset();
  ads.setCurrentProvider("vungle");
  EXPECT_FALSE(ads.show("interstitial"));
  EXPECT_FALSE(ads.init("nosuch", "id", {}));
  platform::loop().advance(1000);
  EXPECT_EQ(ads.page(), AdPage::None);
  EXPECT_FALSE(platform::serviceLog().entries("ads").empty());
}

}  // namespace
