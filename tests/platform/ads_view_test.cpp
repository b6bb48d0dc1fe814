/*
 * Checks the ads as they are drawn: the driver finds and taps the countdown, the close button, the
 * page and the banner by id, while the shared ad service reports to the fixture's callback. The
 * driver's waits carry a page through its load, its countdown and its closing. The last test has
 * no fixture: it feeds script text to runScript, reads the settings back from the service, and
 * checks that malformed lines are refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/text.h"
#include "platform/services/ads.h"
#include "platform/services/service_log.h"
#include "platform/testing/driver.h"
#include "platform/testing/script.h"

namespace {

using platform::AdEvent;
using platform::AdPage;

// The drawn stand-ins, driven as a player would: by the ids of what is on screen.
class AdViews : public ::testing::Test {
 protected:
  void SetUp() override {
    ads.reset();
    ads.useStandIn(true);
    for (const char* provider : {"admob", "vungle", "chartboost"}) {
      ads.init(provider, "id", [this](const AdEvent& e) { events.push_back(e); });
    }
  }
  // The service outlives the fixture and its callbacks hold the fixture's address, so they must
  // not stay behind.
  void TearDown() override { ads.reset(); }
  // Screenshots for a person to look at, when WORDPIC_AD_SHOTS names a folder.
  void shot(const std::string& name) {
    // A screenshot that fails is only printed and does not fail the test.
    if (const char* dir = std::getenv("WORDPIC_AD_SHOTS")) {
      const auto outcome = driver.screenshot(std::string(dir) + "/" + name + ".png");
      if (!outcome.ok()) std::cerr << outcome.error << "\n";
    }
  }
  platform::Driver driver;
  platform::AdService& ads = platform::ads();
  std::vector<AdEvent> events;
};

TEST_F(AdViews, TheVideoCountsDownOnScreenAndItsCloseButtonEndsItEarly) {
  ads.setCurrentProvider("vungle");
  ads.show("interstitial");
  // 400 ms cover the load and 2000 ms are played, so a 5 second video has 5 - 2 = 3 left on the
  // countdown.
  driver.wait(400 + 2000);
  auto countdown = platform::Driver::findVisible("ad_countdown");
  ASSERT_TRUE(countdown);
  EXPECT_EQ(static_cast<platform::Text&>(*countdown).text, "3");
  shot("video");
  ASSERT_TRUE(driver.tap("ad_close").ok());
  driver.wait(100);
  EXPECT_EQ(ads.page(), AdPage::None);
  EXPECT_FALSE(platform::Driver::findVisible("ad_page"));
  // A start, a view and an end make three events. Stopping here when there are fewer keeps size()
  // - 2 from indexing outside the vector.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[events.size() - 2].secondsWatched, 2);
}

TEST_F(AdViews, TheBannerSitsAtTheBottomAndPagesCoverTheScreenUntilClosed) {
  ads.setCurrentProvider("admob");
  ads.show("banner", {0, 10000});
  auto banner = platform::Driver::findVisible("ad_banner");
  ASSERT_TRUE(banner);
  // The banner was asked for at y 10000, so its drawn bounds are what tell where it really sits.
  EXPECT_GT(banner->contentBounds().yMin, 1000);
  shot("banner");
  ads.setCurrentProvider("chartboost");
  ads.show("moreapps");
  driver.wait(400);
  ASSERT_TRUE(platform::Driver::findVisible("ad_page"));
  shot("moreapps");
  EXPECT_FALSE(driver.tap("ad_banner").ok());  // covered by the page
  ASSERT_TRUE(driver.tap("ad_close").ok());
  driver.wait(100);
  EXPECT_FALSE(platform::Driver::findVisible("ad_page"));
  EXPECT_EQ(events.back().type, "didCloseMoreApps");
  // hide() names no provider, so admob, which put the banner up, is made current again first.
  ads.setCurrentProvider("admob");
  ads.hide();
  EXPECT_FALSE(platform::Driver::findVisible("ad_banner"));
}

// Switched off, the stand-in is no provider: what was up goes, and nothing more shows.
TEST_F(AdViews, WithTheStandInOffNothingShowsAndWhatWasUpGoes) {
  ads.setCurrentProvider("admob");
  ads.show("banner", {0, 10000});
  ads.setCurrentProvider("chartboost");
  ads.show("fullscreen");
  driver.wait(400);
  ASSERT_TRUE(platform::Driver::findVisible("ad_banner"));
  ASSERT_TRUE(platform::Driver::findVisible("ad_page"));
  // Counted before the switch, so the last check covers both the removal of what was up and the
  // refused calls after it.
  const auto reported = events.size();
  ads.useStandIn(false);
  EXPECT_FALSE(platform::Driver::findVisible("ad_banner"));
  EXPECT_FALSE(platform::Driver::findVisible("ad_page"));
  EXPECT_FALSE(ads.initialized("chartboost"));
  for (const char* provider : {"admob", "vungle", "chartboost"}) {
    EXPECT_FALSE(ads.init(provider, "id", [this](const AdEvent& e) { events.push_back(e); }));
    ads.setCurrentProvider(provider);
    // The std::string makes this compare the letters; two const char* would compare addresses.
    EXPECT_FALSE(ads.show(provider == std::string("admob") ? "banner" : "interstitial"));
  }
  EXPECT_FALSE(ads.presentPage(AdPage::MoreApps, {}));
  // Longer than the 400 ms given to a page to load elsewhere, so one that was still on its way
  // would show up.
  driver.wait(1000);
  EXPECT_FALSE(platform::Driver::findVisible("ad_banner"));
  EXPECT_FALSE(platform::Driver::findVisible("ad_page"));
  EXPECT_EQ(events.size(), reported);  // the pages gone tell nobody
}

}  // namespace

namespace {

TEST(AdScript, ScriptsSetTheServicesAnswers) {
  platform::Driver driver;
  auto& ads = platform::ads();
  ads.reset();
  std::ostringstream errors;
  EXPECT_EQ(platform::runScript(driver, "ads fail 3\nads close-after 2.5\nads video-seconds 8\n",
                                "t.txt", errors),
            0)
      << errors.str();
  EXPECT_EQ(ads.script().failNextStarts, 3);
  EXPECT_EQ(ads.script().closeAfterSeconds, 2.5);
  EXPECT_EQ(ads.script().videoSeconds, 8);
  // "off" empties the optional, which is different from closing after 0 seconds.
  EXPECT_EQ(platform::runScript(driver, "ads close-after off\n", "t.txt", errors), 0);
  EXPECT_FALSE(ads.script().closeAfterSeconds);
  EXPECT_FALSE(ads.available());  // off until a script, a test or a QA build says otherwise
  int switches = 0;
  ads.onAvailabilityChange([&] { ++switches; });
  EXPECT_EQ(platform::runScript(driver, "ads stand-in on\n", "t.txt", errors), 0);
  EXPECT_TRUE(ads.available());
  // The first "on" above made one switch; this repeated "on" adds none and "off" makes the second.
  EXPECT_EQ(platform::runScript(driver, "ads stand-in on\nads stand-in off\n", "t.txt", errors), 0);
  EXPECT_FALSE(ads.available());
  EXPECT_EQ(switches, 2);  // a switch to where it already stands tells nobody
  // The lines have a missing, extra or unknown word, a value below the allowed range, a fraction
  // where a count is due, or a number that is not finite or far too large. A fraction is wrong
  // only for some settings: "fail 1.5" is refused while "close-after 2.5" was accepted above.
  for (const char* bad :
       {"ads stand-in\n", "ads stand-in yes\n", "ads stand-in on off\n", "ads fail\n",
        "ads fail -1\n", "ads video-seconds 0\n", "ads nap 2\n", "ads fail 1.5\n",
        "ads fail 1e20\n", "ads close-after nan\n", "ads close-after inf\n",
        "ads close-after 1e300\n", "ads video-seconds 1e12\n"}) {
    // A new stream for each line, so the usage text found must come from that line and not from
    // one before it.
    std::ostringstream why;
    EXPECT_NE(platform::runScript(driver, bad, "t.txt", why), 0) << bad;
    EXPECT_NE(why.str().find("usage: ads"), std::string::npos) << why.str();
  }
  ads.reset();
}

}  // namespace
