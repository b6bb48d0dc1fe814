/*
 * Supplies the table of built-in device profiles and the Device that starts out from its first
 * entry. A new Device takes its locale and language from the environment when that names one;
 * findProfile hands out a copy of a table entry untouched by the environment, or nothing for an
 * unknown name.
 */
#include "platform/device.h"

#include <cstdlib>

#include "platform/process_state.h"

namespace platform {

const std::vector<DeviceProfile>& builtinProfiles() {
  static const std::vector<DeviceProfile> profiles = {
      {"desktop", "Linux", "6.1", "Desktop", false, "none", "linux-desktop-0001", "en_US", "en",
       1.0, 640, 1136},
      {"simulator", "Mac OS X", "14.0", "iPhone", true, "none", "simulator-0001", "en_US", "en",
       1.0, 640, 1136},
      {"simulator-win", "Win", "10.0", "iPhone", true, "none", "simulator-win-0001", "en_US", "en",
       1.0, 640, 960},
      {"android", "Android", "14", "Pixel 7", false, "google", "android-35f1c2a0", "en_US", "en",
       2.25, 1080, 1920},
      {"iphone", "iPhone OS", "17.2", "iPhone15,2", false, "apple", "ios-7d0b9e41", "en_US", "en",
       2.0, 750, 1334},
      {"ipad", "iPhone OS", "17.2", "iPad13,1", false, "apple", "ios-2c4e8f10", "en_US", "en", 2.0,
       1536, 2048},
      {"kindle", "Android", "9", "KFTRWI", false, "amazon", "amazon-91e2d3c4", "en_US", "en", 1.5,
       800, 1280},
  };
  return profiles;
}

std::optional<DeviceProfile> findProfile(std::string_view name) {
  for (const auto& profile : builtinProfiles()) {
    if (profile.name == name) return profile;
  }
  return std::nullopt;
}

namespace {
// The desktop's interface language follows the user's locale ("de_DE.UTF-8" gives "de").
DeviceProfile desktopDefault() {
  // A copy, so the environment's locale never reaches the shared table. The desktop entry has to
  // stay first for this.
  DeviceProfile profile = builtinProfiles().front();
  const char* lang = std::getenv("LC_ALL");
  // An empty LC_ALL counts as unset and leaves the choice to LANG.
  if (lang == nullptr || *lang == '\0') lang = std::getenv("LANG");
  // "C.UTF-8" and "POSIX" name no language: the profile's own stays.
  const std::string locale =
      lang != nullptr ? std::string(lang).substr(0, std::string_view(lang).find('.')) : "";
  if (!locale.empty() && locale != "C" && locale != "POSIX") {
    profile.locale = locale;
    // "pt_BR.UTF-8" gives locale "pt_BR" and language "pt"; a locale without an underscore, such
    // as "de", is taken whole.
    profile.language = locale.substr(0, locale.find('_'));
  }
  return profile;
}
}  // namespace

Device::Device() : profile_(desktopDefault()) {}

Device& device() {
  static ProcessInstance<Device> instance("device");
  return *instance;
}

}  // namespace platform
