// The share chooser: a popup that offers the targets this device can use (Facebook, Twitter,
// Instagram) for one share type and values record, and hands the choice to mgr_appshare. Twitter
// and Instagram failures are explained in an alert when the language files have texts for them.
#pragma once

#include <memory>
#include <string>

#include "common/mgr_popup.h"
#include "common/mgr_tui_element.h"
#include "platform/lifetime.h"

class PopShare : public DlgScene {
 public:
  static constexpr const char* kLayout = "pop_share.tui";
  static constexpr std::int64_t kAnimationRestartMs = 1000;

  void create(const PopupParams& shownWith) override;
  void destroy() override;
  // Escape presses the cancel button.
  void keyPressed(const platform::KeyPress& key) override;

 private:
  bool onTUIEvent(const TuiEvent& event);
  void onRelease(const std::string& pressed);
  void shareTo(const std::string& target);
  void close();

  std::shared_ptr<TuiElement> layout_;
  // Expires on destruction: a touch that arrives later finds nothing to touch.
  platform::LifetimeToken life_;
  std::string shareType_;
  Json shareParams_;
};
