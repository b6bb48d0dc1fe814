/*
 * Keeps one session with its delegate table and marks of fetched ads, and turns cache and show
 * calls into questions to the delegates, a fetch, and a page on the ad service. A show call
 * displays a kept ad at once, or goes through cache with display as the next step. startSession
 * must come first, since caching and showing do nothing without an app id. An ad serves one
 * display, which removes its mark. Replacing lifetime_ in reset makes late answers lapse.
 */
#include "platform/services/ads_client.h"

#include <cstdlib>

#include "platform/device.h"
#include "platform/digest.h"
#include "platform/loop.h"
#include "platform/net.h"
#include "platform/process_state.h"
#include "platform/services/ads.h"

namespace platform {

namespace {
std::string hostFromEnvironment() {
  const char* host = std::getenv("WORDPIC_CHARTBOOST_API");
  // An unset variable becomes an empty host, which fetch takes as serving without a network.
  return host != nullptr ? host : "";
}

void later(const LifetimeToken& lifetime, std::function<void()> fn) {
  loop().post([watch = lifetime.watch(), fn = std::move(fn)] {
    if (!watch.expired()) fn();
  });
}
}  // namespace

AdsClient::AdsClient() : apiHost_(hostFromEnvironment()) {}

void AdsClient::reset() {
  // Expires the watches first, so a fetch still under way cannot mark an ad as kept in the cleared
  // client.
  lifetime_ = LifetimeToken();
  appId_.clear();
  appSignature_.clear();
  delegates_.clear();
  apiHost_ = hostFromEnvironment();
  cachedInterstitials_.clear();
  cachedMoreApps_ = false;
  firstSessionAsked_ = false;
  firstSessionAllowed_ = true;
}

void AdsClient::startSession(std::string appId, std::string appSignature, DelegateTable delegates) {
  // An empty app id leaves the session unstarted. Kept ads are not touched here, so they carry
  // over to a new session.
  appId_ = std::move(appId);
  appSignature_ = std::move(appSignature);
  delegates_ = std::move(delegates);
}

std::string AdsClient::fetchUrl() const {
  if (apiHost_.empty()) return {};
  // Trailing slashes are dropped because kFetchPath brings its own; otherwise the endpoint would
  // hold a double slash and isFetchUrl would miss the plain form.
  std::string host = apiHost_;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + std::string(kFetchPath);
}

bool AdsClient::isFetchUrl(std::string_view url) const {
  const std::string endpoint = fetchUrl();
  if (endpoint.empty()) return false;
  // Without a "?" the whole address is compared. The endpoint followed by "?a=1" matches, but a
  // longer path does not.
  return url.substr(0, url.find('?')) == endpoint;
}

Json AdsClient::fetchBody(std::string_view kind, const std::string& location) const {
  const auto& profile = device().profile();
  return {{"app", appId_},          {"type", kind},
          {"location", location},   {"os", profile.platformName + " " + profile.platformVersion},
          {"model", profile.model}, {"sdk", "wordpic-1"}};
}

bool AdsClient::ask(std::string_view entry, const std::string& location) const {
  auto it = delegates_.find(entry);
  // Only an entry that is present and answers false refuses; a missing or empty one allows.
  return it == delegates_.end() || !it->second || it->second(location);
}

void AdsClient::tell(std::string_view entry, const std::string& location) const {
  auto it = delegates_.find(entry);
  if (it != delegates_.end() && it->second) it->second(location);
}

bool AdsClient::hasCachedInterstitial(const std::string& location) const {
  return cachedInterstitials_.contains(location);
}

void AdsClient::fetch(Kind kind, const std::string& location, std::function<void(bool)> done) {
  if (apiHost_.empty()) {
    // Without a host the ad counts as arrived, but the answer still comes through the loop, so
    // callers need not handle a reply inside their own call.
    later(lifetime_, [done = std::move(done)] { done(true); });
    return;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = fetchUrl();
  request.body =
      dumpJson(fetchBody(kind == Kind::MoreApps ? "moreapps" : "interstitial", location));
  // The package signs its own requests: method, path, app signature and body.
  const std::string signature = sha1Hex(request.method + " " + std::string(kFetchPath) + "\n" +
                                        appSignature_ + "\n" + request.body);
  request.headers = {{"Content-Type", "application/json"},
                     {"X-Chartboost-App", appId_},
                     {"X-Chartboost-Signature", signature}};
  net().request(std::move(request),
                [watch = lifetime_.watch(), done = std::move(done)](const HttpResponse& answer) {
                  // done reaches back into the client, so an answer that comes after a reset is
                  // dropped.
                  if (watch.expired()) return;
                  const auto body = parseJson(answer.body);
                  // Arrival needs a successful status and a body that parses as a JSON object; an
                  // array or an empty body counts as a failure. The object's contents are not
                  // used.
                  done(answer.ok() && body && body->is_object());
                });
}

void AdsClient::cache(Kind kind, const std::string& location, std::function<void()> then) {
  if (!started()) return;
  const bool moreApps = kind == Kind::MoreApps;
  if (moreApps) {
    if (!ask("shouldRequestMoreApps", "")) return;
  } else {
    if (!firstSessionAsked_) {
      // Set before asking, so a delegate that caches again from inside the question does not get
      // it a second time. The answer holds until reset.
      firstSessionAsked_ = true;
      firstSessionAllowed_ = ask("shouldRequestInterstitialsInFirstSession", "");
    }
    // A refusal ends the call without any "did..." entry, and the following step is dropped too.
    // When the first-session answer was no, the question for the location is not asked.
    if (!firstSessionAllowed_ || !ask("shouldRequestInterstitial", location)) return;
  }
  fetch(kind, location, [this, moreApps, location, then = std::move(then)](bool arrived) {
    const std::string where = moreApps ? "" : location;
    if (!arrived) {
      tell(moreApps ? "didFailToLoadMoreApps" : "didFailToLoadInterstitial", where);
      return;
    }
    if (moreApps) {
      cachedMoreApps_ = true;
    } else {
      // Marked as kept before the delegate is told, so hasCachedInterstitial is already true
      // inside didCacheInterstitial.
      cachedInterstitials_.insert(location);
    }
    tell(moreApps ? "didCacheMoreApps" : "didCacheInterstitial", where);
    if (then) then();
  });
}

void AdsClient::display(Kind kind, const std::string& location) {
  const bool moreApps = kind == Kind::MoreApps;
  const std::string where = moreApps ? "" : location;
  const std::string suffix = moreApps ? "MoreApps" : "Interstitial";
  // A refusal here leaves the ad kept for a later show call.
  if (!ask("shouldDisplay" + suffix, where)) return;
  if (moreApps) {
    cachedMoreApps_ = false;
  } else {
    // The ad is used up before the page is presented, so a page that then fails needs a new fetch.
    cachedInterstitials_.erase(location);
  }
  // The ad service calls onShown or onFailed once its load time is over, and onClosed after the
  // page ends. These go straight to the delegate table.
  const bool presented = ads().presentPage(
      moreApps ? AdPage::MoreApps : AdPage::Interstitial,
      {[this, suffix, where] { tell("didShow" + suffix, where); },
       [this, suffix, where](const std::string&) { tell("didFailToLoad" + suffix, where); },
       [this, suffix, where] {
         tell("didClose" + suffix, where);
         tell("didDismiss" + suffix, where);
       }});
  if (!presented)
    later(lifetime_, [this, suffix, where] { tell("didFailToLoad" + suffix, where); });
}

void AdsClient::cacheInterstitial(const std::string& location) {
  cache(Kind::Interstitial, location, {});
}

void AdsClient::showInterstitial(const std::string& location) {
  if (!started()) return;
  if (hasCachedInterstitial(location)) {
    display(Kind::Interstitial, location);
    return;
  }
  // The display question is asked only once the ad has arrived, since display runs as the last
  // step of cache.
  cache(Kind::Interstitial, location, [this, location] { display(Kind::Interstitial, location); });
}

void AdsClient::cacheMoreApps() {
  cache(Kind::MoreApps, "", {});
}

void AdsClient::showMoreApps() {
  if (!started()) return;
  if (cachedMoreApps_) {
    display(Kind::MoreApps, "");
    return;
  }
  ask("shouldDisplayLoadingViewForMoreApps", "");  // the stand-in shows no loading view either way
  // More-apps pages have no location, so a single flag marks the kept one.
  cache(Kind::MoreApps, "", [this] { display(Kind::MoreApps, ""); });
}

AdsClient& adsClient() {
  static ProcessInstance<AdsClient> instance("adsClient", Layer::Platform, StateScope::Run,
                                             [](AdsClient& a) { a.reset(); });
  return *instance;
}

}  // namespace platform
