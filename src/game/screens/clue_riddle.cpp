/*
 * Puts the round's riddle into the label and keeps one fade-in tween, which is cancelled before
 * the next text is set and before the label is let go.
 */
#include "game/screens/clue_riddle.h"

#include "common/log.h"

void RiddleClue::prepare(TuiElement& layout) {
  riddle_ = clue::find<LabelElement>(layout, "lbl_riddle");
  if (!riddle_) LOG_ERROR("scn_guess.tui lacks", "lbl_riddle");
}

void RiddleClue::show(const Json& roundObj) {
  stopRiddleAnimation();
  if (!riddle_) return;
  const auto text = platform::textAt(roundObj, "riddle");
  // Without its text the round is still played by its answer; the card stays empty.
  if (!text) LOG_ERROR("scn_guess round has no riddle", roundObj.value("round", Json()).dump());
  riddle_->setText(text.value_or(""));
  // The fade ends at the alpha the label has now; a fade cancelled halfway would otherwise leave
  // the new riddle pale for good.
  riddle_->alpha = 1;
  platform::TweenValues from;
  from.alpha = kFadeFrom;
  platform::TweenOptions options;
  options.timeMs = kFadeMs;
  riddleTween = platform::tweens().from(riddle_, from, options);
}

void RiddleClue::stopRiddleAnimation() {
  if (riddle_ && riddleTween) platform::tweens().cancel(riddleTween);
  riddleTween = {};
}

void RiddleClue::stop() {
  stopRiddleAnimation();
  riddle_.reset();
}
