// Device information, from a device profile. The Linux desktop is the default; the other
// built-in profiles let tests and QA scripts be an Android phone, an iPhone, an Amazon tablet or
// the desktop simulator and so reach every platform branch of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DeviceProfile {
  std::string name;             // profile name for --device: "desktop", "simulator", ...
  std::string platformName;     // "Linux", "Android", "iPhone OS", "Mac OS X", "Win"
  std::string platformVersion;  // "12", "14", "17.2", ...
  std::string model;            // "Desktop", "Pixel 7", "iPhone15,2", "KFTRWI"
  bool simulator = false;       // the desktop simulator environment
  std::string storeTarget;      // "none", "apple", "google", "amazon"
  std::string deviceId;         // stable identifier of this device
  std::string locale;           // "en_US"
  std::string language;         // interface language: "en", "ar", ...
  double contentScale = 1.0;    // device pixels per content unit (informational)
  int screenWidth = 640;        // screen in device pixels, portrait
  int screenHeight = 1136;
};

// Every built-in profile; the first is the default.
const std::vector<DeviceProfile>& builtinProfiles();
std::optional<DeviceProfile> findProfile(std::string_view name);

class Device {
 public:
  Device();
  const DeviceProfile& profile() const { return profile_; }
  void use(DeviceProfile profile) { profile_ = std::move(profile); }

  bool isSimulator() const { return profile_.simulator; }
  const std::string& platformName() const { return profile_.platformName; }
  const std::string& storeTarget() const { return profile_.storeTarget; }

  // Texture memory in use, in bytes; kept up to date by the renderer.
  std::int64_t textureMemory() const { return textureMemory_; }
  void setTextureMemory(std::int64_t bytes) { textureMemory_ = bytes; }

 private:
  DeviceProfile profile_;
  std::int64_t textureMemory_ = 0;
};

// The process-wide device information.
Device& device();

}  // namespace platform
