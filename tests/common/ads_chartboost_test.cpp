#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ads_chartboost.h"
#include "common/cfg.h"
#include "common/common_env.h"
#include "platform/device.h"
#include "platform/digest.h"
#include "platform/loop.h"
#include "platform/net.h"
#include "platform/services/ads.h"
#include "platform/services/ads_client.h"
#include "support/http_server.h"
#include "support/service_env.h"

namespace {

using testsupport::pumpUntil;

// The wrapper on the client package path (an Android phone) against a local ad network.
class Chartboost : public CommonEnv {
 protected:
  void SetUp() override {
    env = std::make_unique<testsupport::ServiceEnv>();
    CommonEnv::SetUp();
    platform::device().use(*platform::findProfile("android"));
    configure({{"ChartBoost_AppId", "APPID"}, {"ChartBoost_AppSignature", "SIG"}});
    platform::ads().reset();
    platform::ads().useStandIn(true);  // the client package's pages are the stand-in's
    platform::adsClient().reset();
    ads_chartboost().reset();
    platform::adsClient().setApiHost(server.url(""));
    server.answer("/api/get", {200, R"({"status":200,"ad_id":"a1"})"});
    server.answer("/update", {200, R"({"ok":true})"});
  }
  void TearDown() override {
    ads_chartboost().reset();
    platform::adsClient().reset();
    platform::ads().reset();
    CommonEnv::TearDown();
    env.reset();
  }
  void start() {
    ads_chartboost().init("", "APPID|SIG", [this](const Json& e) { events.push_back(e); });
  }
  bool bothCached() const {
    return got({{"type", "didCacheInterstitial"}, {"location", "Default"}}) &&
           got({{"type", "didCacheMoreApps"}});
  }
  bool got(const Json& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e["type"]);
    return out;
  }

  testsupport::HttpServer server;
  std::unique_ptr<testsupport::ServiceEnv> env;
  std::vector<Json> events;
};

TEST_F(Chartboost, TheAdFetchArrivesReSignedWithTheOsEmptied) {
  start();  // pre-loads one interstitial and the more-apps page
  ASSERT_TRUE(pumpUntil([&] { return bothCached(); }));
  const auto fetches = server.requestsTo("/api/get");
  ASSERT_EQ(fetches.size(), 2u);
  for (const auto& fetch : fetches) {
    EXPECT_EQ(fetch.method, "POST");
    const Json body = Json::parse(fetch.body);
    EXPECT_EQ(body["os"], "");
    EXPECT_EQ(body["app"], "APPID");
    // The signature covers method, path, secret and body, split by newlines. It is recomputed from
    // the body as received, so a signature made before "os" was emptied would not match.
    EXPECT_EQ(fetch.headers.at("x-chartboost-signature"),
              platform::sha1Hex("POST /api/get\nSIG\n" + fetch.body));
    EXPECT_EQ(fetch.headers.at("x-chartboost-app"), "APPID");
  }
  EXPECT_TRUE(got({{"type", "didCacheInterstitial"}, {"location", "Default"}}));
  EXPECT_TRUE(got({{"type", "didCacheMoreApps"}}));
  EXPECT_TRUE(got({{"type", "shouldRequestInterstitial"}, {"location", "Default"}}));
  EXPECT_TRUE(got({{"type", "shouldRequestInterstitialsInFirstSession"}}));
}

TEST_F(Chartboost, OtherRequestsPassThroughUnchanged) {
  start();
  std::optional<platform::HttpResponse> answer;
  platform::HttpRequest request;
  request.method = "POST";
  request.url = server.url("/update?campaign=1");
  // Carries a filled "os", the member that is emptied in an ad fetch, to show that it stays as it
  // is here.
  request.body = R"({"os":"Android 14"})";
  platform::net().request(request, [&](const platform::HttpResponse& r) { answer = r; });
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->body, R"({"ok":true})");
  // The server files the request under its path without the query.
  const auto updates = server.requestsTo("/update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].body, R"({"os":"Android 14"})");
  EXPECT_FALSE(updates[0].headers.contains("x-chartboost-signature"));
}

TEST_F(Chartboost, AnInterstitialShowsClosesAndPreloadsTheNextOne) {
  start();
  ASSERT_TRUE(pumpUntil([&] { return bothCached(); }));
  // Without this the event from the first pre-load would end the later wait at once.
  events.clear();
  ads_chartboost().show("fullscreen");
  platform::loop().advance(400);
  EXPECT_EQ(platform::ads().page(), platform::AdPage::Interstitial);
  platform::ads().closePage();
  ASSERT_TRUE(pumpUntil([&] {
    return got({{"type", "didCacheInterstitial"}, {"location", "Default"}});
  }));
  // The exact order matters: the next ad is requested only after the dismissal has been reported.
  EXPECT_EQ(types(),
            (std::vector<std::string>{"shouldDisplayInterstitial", "didShowInterstitial",
                                      "didCloseInterstitial", "didDismissInterstitial",
                                      "shouldRequestInterstitial", "didCacheInterstitial"}));
  // Two pre-loads at the start and one after the closing make 3.
  EXPECT_EQ(server.requestsTo("/api/get").size(), 3u);  // the pre-load after the dismissal
}

TEST_F(Chartboost, AFailedFetchIsReportedAndNothingShows) {
  // Replaces the fixture's good answer, and has to come before start, which sends the first
  // fetches.
  server.answer("/api/get", {500, "oops"});
  start();
  ASSERT_TRUE(pumpUntil([&] {
    return got({{"type", "didFailToLoadMoreApps"}}) &&
           got({{"type", "didFailToLoadInterstitial"}, {"location", "Default"}});
  }));
  // Clears the first failure, so the wait below can end only on the one that show causes.
  events.clear();
  ads_chartboost().show("moreapps");
  ASSERT_TRUE(pumpUntil([&] { return got({{"type", "didFailToLoadMoreApps"}}); }));
  EXPECT_EQ(platform::ads().page(), platform::AdPage::None);
}

TEST_F(Chartboost, AFailingListenerIsContained) {
  platform::device().use(*platform::findProfile("desktop"));  // error.log in the documents
  logErrorsToFile();
  // Throws on every event, so an exception that got past the wrapper would end up in the loop and
  // fail the test.
  ads_chartboost().init("", "APPID|SIG", [](const Json&) { throw std::runtime_error("boom"); });
  ASSERT_TRUE(pumpUntil([&] { return server.requestsTo("/api/get").size() == 2; }));
  // The requests have arrived by now, but their answers may not have been handled yet; this gives
  // the loop time to deliver them.
  testsupport::pumpFor(50);
  EXPECT_FALSE(errorLines().empty());
}

TEST_F(Chartboost, OnIosThePlatformsAdServiceServesTheNetwork) {
  platform::device().use(*platform::findProfile("iphone"));
  // The fixture reset the wrapper under the Android profile, so it is reset again after the change
  // of device.
  ads_chartboost().reset();
  EXPECT_TRUE(ads_chartboost().is_plugin);
  start();
  ads_chartboost().show("moreapps");
  platform::loop().advance(400);
  EXPECT_EQ(platform::ads().page(), platform::AdPage::MoreApps);
  // The one event is the showing itself: no pre-load is announced on this path.
  EXPECT_EQ(events, (std::vector<Json>{{{"type", "didShowMoreApps"}}}));
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
