// What popups may ask of the guess screen. Popups reach the screen by its scene name
// ("scn_guess") through the scene manager and talk to it through this interface only, so no
// popup includes a screen.
//
//   if (auto* guess = GuessView::find()) guess->updateReveal();
#pragma once

#include <array>
#include <string_view>

#include "game/names.h"
#include "platform/scene.h"

class GuessView {
 public:
  virtual ~GuessView() = default;

  // x and y of "btn_reveal", then x and y of "btn_remove", in content coordinates: where a
  // level-up reward flies to.
  virtual std::array<double, 4> getToolPos() const = 0;
  // Show the hint counters again (after a reward raised one).
  virtual void updateReveal() = 0;
  virtual void updateRemove() = 0;
  virtual void updateSkip() = 0;
  // Use a hint the player has just earned in a hint popup (its counter already raised): a
  // removal or a reveal at once, a skip through its confirmation.
  virtual void buyremoveComplete() = 0;
  virtual void buyrevealComplete() = 0;
  virtual void buyskipComplete() = 0;

  // The guess screen while it has a view (it is built), else null.
  static GuessView* find() {
    auto* scene = platform::scenes().find(scene_names::kGuess);
    if (scene == nullptr || !scene->view()) return nullptr;
    return dynamic_cast<GuessView*>(scene);
  }
};
