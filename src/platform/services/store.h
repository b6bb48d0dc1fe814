// The app stores' side of the platform: which store this build runs under, and the store's
// rate-the-app page, opened through open-URL.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RatePageRequest {
  std::string iOSAppId;            // the game's id in the Apple store
  std::string androidPackageName;  // the game's package name on Android stores
  std::vector<std::string> supportedAndroidStores = {"google"};  // "google", "amazon"
};

class Store {
 public:
  // The store target as the store service reports it: the device's, except "test" on the desktop
  // simulator.
  std::string target() const;
  // False when the build runs under no store at all (the target "none": a desktop), so there is
  // nothing to rate the game in.
  bool hasStore() const { return target() != "none"; }
  // The rate page address for this device, or nothing when the request lacks the id it needs.
  // Apple devices and the "apple" target use the Apple store; elsewhere the device's store when it
  // is one of the supported Android stores, otherwise the first of them.
  std::optional<std::string> ratePageAddress(const RatePageRequest& request) const;
  // Opens the rate page (recorded under "urls"); false when there is no address to open.
  bool showRatePage(const RatePageRequest& request) const;
};

// The process-wide store service.
Store& store();

}  // namespace platform
