// The settings screen: the sound and reminder switches, restart after a confirmation, the
// more-apps page, an information text about the game, and back to the main menu. A hidden tap
// target opens the developer console (info_console.h).
//
// Every visit builds the view anew from "scn_info.tui"; the switches store their settings at once,
// so the visible button always matches the stored value. The console's tap counter belongs to the
// scene object, which lives for the whole run, so it survives leaving the screen.
#pragma once

#include <memory>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "game/screens/info_console.h"
#include "platform/json.h"
#include "platform/lifetime.h"
#include "platform/native/alert.h"
#include "platform/scene.h"

class ScnInfo : public platform::Scene {
 public:
  static constexpr const char* kLayout = "scn_info.tui";
  // The id of the information text the Arabic build draws in the box of `lbl_content`.
  static constexpr const char* kContentTextId = "txt_content";

  void create(const Json& params) override;
  void destroy() override;
  void keyPressed(const platform::KeyPress& key) override;
  // "adsavailability": an ad provider came or went; the more-apps button follows it.
  void event(std::string_view name, const Json& data) override;

 private:
  // ---- Building (scn_info.cpp) ---------------------------------------------------------------
  void build();
  void showContent();
  void drawArabicContent();
  void showSwitches();
  void placeTitle();
  void showArabicCaptions();
  void showMoreApps();

  // ---- Buttons (scn_info_buttons.cpp) --------------------------------------------------------
  bool onTUIEvent(const TuiEvent& event);
  void onRelease(const std::string& pressed);
  void switchSound(bool on);
  void switchReminders(bool on);
  void openMoreApps();
  void countConsoleTap();

  void setVisible(std::string_view id, bool visible);

  std::shared_ptr<TuiElement> layout_;
  // Expires on destruction: a touch that arrives later finds nothing to touch.
  platform::LifetimeToken life_;
  ConsoleTaps consoleTaps_;  // kept across visits
};
