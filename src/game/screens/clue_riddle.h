// The riddle game's clue: the riddle text in "lbl_riddle", faded in over two seconds. A new round
// cancels the fade of the last one and starts its own.
#pragma once

#include <memory>

#include "common/ui_label.h"
#include "game/screens/guess_clue.h"
#include "platform/tween.h"

class RiddleClue : public ClueView {
 public:
  static constexpr double kFadeFrom = 0.1;
  static constexpr std::int64_t kFadeMs = 2000;

  void prepare(TuiElement& layout) override;
  void show(const Json& roundObj) override;
  void stop() override;
  // Cancels the running fade-in, if any.
  void stopRiddleAnimation();

 private:
  std::shared_ptr<LabelElement> riddle_;  // "lbl_riddle"
  platform::TweenId riddleTween;
};
