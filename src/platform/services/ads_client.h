// The interstitial network's client package (Chartboost), as the platform ships it for every
// platform but iOS. A session is started with the app id, the app signature and a delegate table;
// the package asks the table's "should..." entries before it requests or displays anything and
// tells the "did..." entries what happened.
//
// Ads are fetched with a signed POST to the network's ad-fetch endpoint (API host + "/api/get")
// through the platform's replaceable request function, so that a request hook sees every fetch.
// The API host is a deployment value (WORDPIC_CHARTBOOST_API in the environment, or setApiHost).
// Without one the package serves its own stand-in pages and sends nothing. Pages are shown by the
// ad service's full-screen stand-in, with its scripted answers.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/json.h"
#include "platform/lifetime.h"

namespace platform {

class AdsClient {
 public:
  static constexpr std::string_view kFetchPath = "/api/get";
  static constexpr std::string_view kDefaultLocation = "Default";

  // An entry gets the location (empty for more-apps entries); "should..." entries answer whether
  // the package may go on (an absent entry allows it), the answers of "did..." entries are ignored.
  using Delegate = std::function<bool(const std::string& location)>;
  using DelegateTable = std::map<std::string, Delegate, std::less<>>;

  AdsClient();

  void startSession(std::string appId, std::string appSignature, DelegateTable delegates);
  bool started() const { return !appId_.empty(); }

  // Fetches an interstitial for the location and keeps it for showInterstitial.
  void cacheInterstitial(const std::string& location = std::string(kDefaultLocation));
  // Shows the kept interstitial for the location, fetching one first when none is kept.
  void showInterstitial(const std::string& location = std::string(kDefaultLocation));
  void cacheMoreApps();
  void showMoreApps();
  bool hasCachedInterstitial(const std::string& location) const;

  // The deployment's API host ("https://live.chartboost.com"); empty: no network.
  void setApiHost(std::string host) { apiHost_ = std::move(host); }
  // The ad-fetch endpoint; empty without an API host.
  std::string fetchUrl() const;
  // True when the address is the ad-fetch endpoint (any query).
  bool isFetchUrl(std::string_view url) const;
  // The body of a fetch, as the package sends it.
  Json fetchBody(std::string_view kind, const std::string& location) const;

  // Forgets the session, the kept ads and the host from the environment (tests).
  void reset();

 private:
  enum class Kind { Interstitial, MoreApps };
  bool ask(std::string_view entry, const std::string& location) const;
  void tell(std::string_view entry, const std::string& location) const;
  // Fetches one ad; done(true) when it arrived. Answers on a later tick.
  void fetch(Kind kind, const std::string& location, std::function<void(bool)> done);
  void cache(Kind kind, const std::string& location, std::function<void()> then);
  void display(Kind kind, const std::string& location);

  std::string appId_;
  std::string appSignature_;
  DelegateTable delegates_;
  std::string apiHost_;
  std::set<std::string> cachedInterstitials_;
  bool cachedMoreApps_ = false;
  bool firstSessionAsked_ = false;
  bool firstSessionAllowed_ = true;
  LifetimeToken lifetime_;
};

// The process-wide client package.
AdsClient& adsClient();

}  // namespace platform
