// The main menu: the screen the game opens on and returns to. It shows where the player stands
// (level, round, the share of players beaten), the version and the cross-promotion bar, and
// leads to play, settings, sharing, restart and the more-apps page. Once every round is played
// the play button gives way to the all-done panel, which offers sharing the achievement.
//
// Every visit builds the screen anew from "scn_mainmenu.tui" and the model; its only state is
// the layout, the round object taken at creation and the restart confirmation while it is open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "platform/json.h"
#include "platform/lifetime.h"
#include "platform/native/alert.h"
#include "platform/scene.h"

class ScnMainmenu : public platform::Scene {
 public:
  static constexpr const char* kLayout = "scn_mainmenu.tui";
  static constexpr const char* kMask = "ads_mask.png";  // in the resource folder
  // The ids of the all-done texts the Arabic build draws in the label boxes.
  static constexpr const char* kAlldoneTextId = "txt_alldonecontent";
  static constexpr const char* kAlldoneDescTextId = "txt_alldonecontent_desc";

  void create(const Json& params) override;
  void destroy() override;
  // "xadbarready": the cross-promotion feed and its pictures have arrived; "adsavailability": an
  // ad provider came or went.
  void event(std::string_view name, const Json& data) override;
  // Enter presses the play button while it shows.
  void keyPressed(const platform::KeyPress& key) override;

 private:
  // ---- Building (scn_mainmenu.cpp) -----------------------------------------------------------
  void build();
  void reportMissingElements() const;
  void showLevel();
  void showVersion();
  void prepareXadbar();
  void showAllDone();
  void drawArabicAllDoneTexts();
  void showRoundsLeft();
  void showSoundSwitch();
  void showBeat();
  void showXadbar();
  void hideSocialOnAmazon();
  void showMoreApps();

  // ---- Buttons (scn_mainmenu_buttons.cpp) ----------------------------------------------------
  bool onTUIEvent(const TuiEvent& event);
  void onRelease(const std::string& pressed);
  void switchSound(bool on);
  void shareGame(const std::string& target);
  void shareAllDone(const std::string& target);
  void openMoreApps();
  void confirmRestart();
  static void goTo(std::string_view scene);

  // Shows or hides the element with that id when the layout has it.
  void setVisible(std::string_view id, bool visible);

  std::shared_ptr<TuiElement> layout_;
  // Expires on destruction: a touch that arrives later finds nothing to touch.
  platform::LifetimeToken life_;
  std::optional<Json> roundObj_;  // none once every round is played
};
