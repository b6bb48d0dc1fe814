// The interstitial network (Chartboost) for mgr_ads. On iOS it goes through the platform's ad
// service under the provider "chartboost"; everywhere else it drives the network's client package
// with the delegate table below and installs a request hook that re-signs the package's ad
// fetches. Either way the listener receives records {"type", "location"} named after the
// network's events ("didShowInterstitial", "didCloseMoreApps", ...).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/json.h"
#include "platform/net.h"
#include "platform/services/ads_client.h"

class AdsChartboost {
 public:
  using Listener = std::function<void(const Json& event)>;

  AdsChartboost();

  // Starts the network. credentials: app id, "|", app signature. The first argument is unused.
  void init(std::string_view unused, std::string_view credentials, Listener listener);
  // "fullscreen" shows an interstitial, "moreapps" the more-apps page.
  void show(std::string_view kind);
  // Replaces the platform's request function by one that re-signs ad fetches (once per run).
  void hook_network();
  bool initialized() const { return initialized_; }

  // The delegate table handed to the client package.
  platform::AdsClient::DelegateTable delegateTable();
  // An ad-fetch request as it leaves: "os" of the JSON body emptied, and the header
  // "X-Chartboost-Signature" set to the SHA-1 of method, path, app signature and the new body.
  static void resign(platform::HttpRequest& request, std::string_view appSignature);

  // True on iOS: the platform's ad service serves the network. Fixed when the module loads.
  bool is_plugin;
  Listener listener;

  // Back to a module that was never initialised, with the request function restored (tests).
  void reset();

 private:
  void report(Json event) const;

  bool initialized_ = false;
  bool packageLoaded_ = false;
  bool hooked_ = false;
};

// The process-wide wrapper.
AdsChartboost& ads_chartboost();
