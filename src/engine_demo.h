// A small scene that shows what the engine does while the game's screens are being built:
// shapes, text, tweens, touch dragging, a button that counts its presses, a native alert and the
// activity indicator. Scripts and tests drive it by its element ids.
#pragma once

#include <memory>
#include <string_view>

#include "platform/display/text.h"
#include "platform/scene.h"
#include "platform/timer.h"

inline constexpr std::string_view kDemoScene = "scn_demo";

class EngineDemo : public platform::Scene {
 public:
  void create(const Json& params) override;
  void destroy() override;

  int taps() const { return taps_; }

 private:
  void addTitle();
  void addTiles();
  void addButtons();
  void pressedTap();
  void pressedAlert();
  void pressedBusy();

  int taps_ = 0;
  std::shared_ptr<platform::Text> count_;
  std::shared_ptr<platform::Text> answer_;
  platform::TimerId busyTimer_;
};

// Makes the demo scene known to the scene manager.
void defineEngineDemo();
