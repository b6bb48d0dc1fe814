#include "common/ads_chartboost.h"

#include <algorithm>
#include <cctype>

#include "common/cfg.h"
#include "common/log.h"
#include "common/safe_call.h"
#include "platform/device.h"
#include "platform/digest.h"
#include "platform/net.h"
#include "platform/process_state.h"
#include "platform/services/ads.h"

namespace {
bool onIos() {
  return platform::device().platformName() == "iPhone OS";
}

// Entries that only report; the "should" entries also allow, and some pre-load the next ad.
enum class After { Nothing, CacheInterstitial, CacheMoreApps };
// The two After members name the pre-load that runs before or after the listener is told;
// hasLocation decides whether the record carries a "location".
struct Entry {
  const char* name;
  bool hasLocation;
  After before = After::Nothing;
  After after = After::Nothing;
};
// The names serve both as keys of the delegate table and as the "type" of the records, and a
// "should" prefix makes the callback answer true, so renaming an entry changes behaviour.
constexpr Entry kEntries[] = {
    {"shouldRequestInterstitial", true},
    {"shouldDisplayInterstitial", true},
    {"didCacheInterstitial", true},
    {"didFailToLoadInterstitial", true},
    {"didDismissInterstitial", true, After::Nothing, After::CacheInterstitial},
    {"didCloseInterstitial", true},
    {"didClickInterstitial", true},
    {"didShowInterstitial", true},
    {"shouldDisplayLoadingViewForMoreApps", false},
    {"shouldRequestMoreApps", false},
    {"shouldDisplayMoreApps", false},
    {"didCacheMoreApps", false},
    {"didFailToLoadMoreApps", false},
    {"didDismissMoreApps", false, After::Nothing, After::CacheMoreApps},
    {"didCloseMoreApps", false, After::CacheMoreApps, After::Nothing},
    {"didClickMoreApps", false},
    {"didShowMoreApps", false},
    {"shouldRequestInterstitialsInFirstSession", false},
};

// HTTP header names ignore case. Passing both end iterators makes names of different length
// unequal, and the casts are needed because tolower is undefined for negative char values other
// than EOF.
bool sameHeaderName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The location matters to interstitials alone; After::Nothing matches neither test and does
// nothing.
void preload(After what, const std::string& location) {
  if (what == After::CacheInterstitial) platform::adsClient().cacheInterstitial(location);
  if (what == After::CacheMoreApps) platform::adsClient().cacheMoreApps();
}
}  // namespace

AdsChartboost::AdsChartboost() : is_plugin(onIos()) {}

// The listener is read at the time of the event, so one replaced by a later init also serves
// callbacks made earlier. Without a listener the event is dropped.
void AdsChartboost::report(Json event) const {
  if (!listener) return;
  sptools::safe_call("ads_chartboost.listener", nullptr, listener, event);
}

platform::AdsClient::DelegateTable AdsChartboost::delegateTable() {
  platform::AdsClient::DelegateTable table;
  for (const Entry& entry : kEntries) {
    const std::string name = entry.name;
    // Entry and name are copied into the callback, but the object is held by pointer and must
    // outlive the table. For "didDismissInterstitial" the record goes out first, then an
    // interstitial is cached for the same location, and the answer is false.
    table[name] = [this, entry, name](const std::string& location) {
      preload(entry.before, location);
      Json event = {{"type", name}};
      if (entry.hasLocation) event["location"] = location;
      report(std::move(event));
      preload(entry.after, location);
      return name.starts_with("should");
    };
  }
  return table;
}

void AdsChartboost::init(std::string_view /*unused*/, std::string_view credentials,
                         Listener eventListener) {
  // Set before anything starts, so it tells that init was called, not that the network is ready.
  initialized_ = true;
  if (is_plugin) {
    listener = std::move(eventListener);
    platform::ads().init("chartboost", credentials, [this](const platform::AdEvent& event) {
      Json record = {{"type", event.type}};
      if (!event.location.empty()) record["location"] = event.location;
      report(std::move(record));
    });
    return;
  }
  listener = std::move(eventListener);
  // The hook goes in before the session starts, so that the session's requests pass through it. A
  // second init starts another session but does not hook again.
  if (!packageLoaded_) {
    packageLoaded_ = true;
    hook_network();
  }
  const std::string text(credentials);
  // The first bar divides the credentials: "abc|123" gives "abc" and "123". Without a bar the
  // whole text is the app id and the signature is empty.
  const auto bar = text.find('|');
  std::string appId = text.substr(0, bar);
  std::string appSignature = bar == std::string::npos ? "" : text.substr(bar + 1);
  auto& client = platform::adsClient();
  client.startSession(std::move(appId), std::move(appSignature), delegateTable());
  // On a simulator the session still starts, but nothing is pre-loaded.
  if (!platform::device().isSimulator()) {
    client.cacheInterstitial();
    client.cacheMoreApps();
  }
}

// The platform's ad service receives the kind unchanged, after the provider is selected. The
// client package shows an interstitial for any kind other than "moreapps".
void AdsChartboost::show(std::string_view kind) {
  if (is_plugin) {
    platform::ads().setCurrentProvider("chartboost");
    platform::ads().show(kind);
    return;
  }
  if (kind == "moreapps") {
    platform::adsClient().showMoreApps();
  } else {
    platform::adsClient().showInterstitial();
  }
}

// The body has to be rewritten first, because the signature covers its final bytes. A body that is
// not a JSON object stays as it is and is signed all the same.
void AdsChartboost::resign(platform::HttpRequest& request, std::string_view appSignature) {
  if (auto body = platform::parseJson(request.body); body && body->is_object()) {
    (*body)["os"] = "";
    request.body = platform::dumpJson(*body);
  }
  const std::string path(platform::AdsClient::kFetchPath);
  const std::string signature = platform::sha1Hex(request.method + " " + path + "\n" +
                                                  std::string(appSignature) + "\n" + request.body);
  // Removing the old header in any letter case leaves exactly one signature on the request.
  std::erase_if(request.headers, [](const platform::HttpHeader& header) {
    return sameHeaderName(header.name, "X-Chartboost-Signature");
  });
  request.headers.push_back({"X-Chartboost-Signature", signature});
}

void AdsChartboost::hook_network() {
  if (hooked_) return;
  hooked_ = true;
  // Shared storage is needed because the hook must hold the earlier function, which is returned
  // only once the hook has been handed over.
  auto previous = std::make_shared<platform::Net::RequestFunction>();
  *previous = platform::net().setRequestFunction(
      [previous](platform::HttpRequest request, platform::HttpCallback onDone) {
        if (platform::adsClient().isFetchUrl(request.url)) {
          // Looked up for each fetch, so a value changed at run time applies to the next one.
          resign(request, cfg().text("ChartBoost_AppSignature"));
          LOG_DEBUG("ads_chartboost re-signed", request.url);
        }
        // The wrapper gives the next stage a callable even when the caller passed no callback.
        auto passOn = [onDone](const platform::HttpResponse& response) {
          if (onDone) onDone(response);
        };
        if (*previous) return (*previous)(std::move(request), passOn);
        return platform::net().send(std::move(request), passOn);
      });
}

// The request function is touched only if this object installed its hook. The platform is asked
// again, so the route may differ afterwards.
void AdsChartboost::reset() {
  if (hooked_) platform::net().setRequestFunction({});
  hooked_ = false;
  packageLoaded_ = false;
  initialized_ = false;
  listener = {};
  is_plugin = onIos();
}

AdsChartboost& ads_chartboost() {
  static platform::ProcessInstance<AdsChartboost> instance("ads_chartboost",
                                                           platform::Layer::Common);
  return *instance;
}
