/*
 * Plans the steps that spell out a type text and runs them as a row of delayed tweens on the bar.
 * The completion of each tween lengthens the text, and the last one calls done.
 */
#include "game/screens/guess_type_bar.h"

#include <cmath>

#include "platform/utf8.h"

TypeBarSteps typeBarSteps(const std::string& typeText) {
  TypeBarSteps steps;
  const int length = static_cast<int>(platform::utf8::length(typeText));
  // Lengths are in characters, not bytes. Seven characters show 7 / 3 = 2 at the start and leave 5
  // steps, with scales 0.6, 0.7, 0.8, 0.9 and 1.
  steps.shownAtStart = length / 3;
  const int count = length - steps.shownAtStart;
  for (int i = 1; i <= count; ++i) {
    steps.scales.push_back(TypeBarSteps::kStartScale + i * (1 - TypeBarSteps::kStartScale) / count);
  }
  return steps;
}

void TypeBar::start(const std::shared_ptr<TuiElement>& bar,
                    const std::shared_ptr<LabelElement>& label, const std::string& typeText,
                    std::function<void()> done, platform::Watch owner) {
  cancel();
  if (!bar || !label || typeText.empty()) {
    done();
    return;
  }
  const TypeBarSteps steps = typeBarSteps(typeText);
  bar->xScale = TypeBarSteps::kStartScale;
  label->setText(platform::utf8::sub(typeText, 1, steps.shownAtStart));
  std::weak_ptr<LabelElement> weakLabel = label;
  const int last = static_cast<int>(steps.scales.size());
  for (int i = 1; i <= last; ++i) {
    platform::TweenOptions options;
    options.timeMs = TypeBarSteps::kStepMs;
    // Step i waits i x 100 ms and runs for 100 ms, so the steps follow one another; with 5 of
    // them, done comes after about 600 ms.
    options.delayMs = TypeBarSteps::kStepMs * i;
    const int shown = steps.shownAtStart + i;
    options.onComplete = [weakLabel, typeText, shown, isLast = i == last, done, owner] {
      if (owner.expired()) return;
      if (auto text = weakLabel.lock()) text->setText(platform::utf8::sub(typeText, 1, shown));
      if (isLast) done();
    };
    steps_.push_back(platform::tweens().to(bar, {.xScale = steps.scales[i - 1]}, options));
  }
}

void TypeBar::cancel() {
  for (auto id : steps_) platform::tweens().cancel(id);
  steps_.clear();
}
