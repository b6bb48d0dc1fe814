// What the ad service stand-in shows a player, drawn with the engine's display objects in the
// native layer (below native dialogs): the banner strip, the full-screen interstitial and
// more-apps page with a close button ("ad_close") and a line on closing it from the keyboard
// ("ad_keyhint"), and the rewarded video's count-down.
#pragma once

#include <memory>

#include "platform/display/group.h"
#include "platform/services/ads.h"

namespace platform {

class AdsView {
 public:
  // Brings the views in line with the service's state (called on every change).
  void sync(const AdService& service);
  // Takes every view off the screen.
  void clear();

  std::shared_ptr<Group> banner;
  std::shared_ptr<Group> page;

 private:
  AdPage shownPage_ = AdPage::None;
  bool shownHintLit_ = false;
};

}  // namespace platform
