/*
 * Checks addresses by their form alone and hands the ones that pass to the viewer. openUrl records
 * every ask, refused or not, before it acts. It applies only isOpenableUrl, so a caller with an
 * address from the network must ask isNetworkOpenableUrl first.
 */
#include "platform/services/open_url.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "platform/loop.h"
#include "platform/services/service_log.h"
#include "platform/services/url_viewer.h"

namespace platform {

bool isOpenableUrl(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  // The scheme ends at the first colon: "itms-apps:" passes, while "my app:x" fails on the space.
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool isNetworkOpenableUrl(std::string_view url) {
  static constexpr std::string_view kSchemes[] = {"http",       "https",  "itms-apps",
                                                  "itms-appss", "market", "amzn"};
  if (!isOpenableUrl(url)) return false;
  const auto colon = url.find(':');
  if (url.substr(colon + 1, 2) != "//") return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(std::begin(kSchemes), std::end(kSchemes), scheme) != std::end(kSchemes);
}

bool openUrl(std::string_view url) {
  const bool openable = isOpenableUrl(url);
  serviceLog().record("urls", {{"url", std::string(url)}, {"opened", openable}});
  if (!openable) return false;
  if (loop().manualClock() != nullptr) return true;
  return launchUrlViewer(std::string(url));
}

}  // namespace platform
