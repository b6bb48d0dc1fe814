/*
 * Works out which store this build runs under and the web address of the app's page there, then
 * opens that page. showRatePage gets its address from ratePageAddress, which puts an id into a URL
 * only after escaping it. Nothing is kept between calls: the answers come from the device and the
 * request.
 */
#include "platform/services/store.h"

#include <algorithm>
#include <cctype>

#include "platform/device.h"
#include "platform/services/open_url.h"

namespace platform {

namespace {
// Ids come from the resource folder: every byte outside the URL's unreserved set is escaped so
// that an id can only ever be an id.
std::string escaped(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so a byte above 127 stays a valid table index; a space (0x20) becomes "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool onApple() {
  return device().platformName() == "iPhone OS" || device().storeTarget() == "apple";
}
}  // namespace

std::string Store::target() const {
  return device().isSimulator() ? "test" : device().storeTarget();
}

std::optional<std::string> Store::ratePageAddress(const RatePageRequest& request) const {
  if (onApple()) {
    if (request.iOSAppId.empty()) return std::nullopt;
    return "https://apps.apple.com/app/id" + escaped(request.iOSAppId) + "?action=write-review";
  }
  const auto& stores = request.supportedAndroidStores;
  if (request.androidPackageName.empty() || stores.empty()) return std::nullopt;
  // With google and amazon supported, an "amazon" device gets amazon; a target not in the list
  // gets the first entry.
  const bool deviceStoreSupported =
      std::find(stores.begin(), stores.end(), device().storeTarget()) != stores.end();
  const std::string& chosen = deviceStoreSupported ? device().storeTarget() : stores.front();
  const std::string package = escaped(request.androidPackageName);
  if (chosen == "amazon") return "https://www.amazon.com/gp/mas/dl/android?p=" + package;
  if (chosen == "google") return "https://play.google.com/store/apps/details?id=" + package;
  return std::nullopt;
}

bool Store::showRatePage(const RatePageRequest& request) const {
  auto address = ratePageAddress(request);
  // Without an address, openUrl is not called.
  return address && openUrl(*address);
}

Store& store() {
  static Store instance;
  return instance;
}

}  // namespace platform
