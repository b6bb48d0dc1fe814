/*
 * Plans the spelling of a text as a list of steps, then queues one tween per step to widen the bar
 * and lengthen the label. typeBarSteps does the arithmetic alone; TypeBar::start turns its result
 * into delayed tweens and keeps their ids so that cancel can drop them. The last step's completion
 * calls the caller's callback.
 */
#include "game/screens/guess_type_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/utf8.h"

TypeBarSteps typeBarSteps(const std::string& typeText) {
  TypeBarSteps steps;
  const int length = static_cast<int>(platform::utf8::length(typeText));
  steps.shownAtStart = length / 3;
  const int remaining = length - steps.shownAtStart;
  const int count = std::min(remaining, TypeBarSteps::kMaxSteps);
  for (int i = 1; i <= count; ++i) {
    // A 20-character text starts with 6 and has 14 to go in 10 steps: the scales run 0.55, 0.60 up
    // to 1, and the counts 8, 9, 11 up to 20.
    steps.scales.push_back(TypeBarSteps::kStartScale + i * (1 - TypeBarSteps::kStartScale) / count);
    // Rounded up, so the last step shows the whole text and short texts gain one a step.
    const auto gained = (static_cast<std::int64_t>(i) * remaining + count - 1) / count;
    steps.shown.push_back(steps.shownAtStart + static_cast<int>(gained));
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
  const auto text = std::make_shared<const std::string>(typeText);  // one copy for every step
  const int last = static_cast<int>(steps.scales.size());
  for (int i = 1; i <= last; ++i) {
    platform::TweenOptions options;
    options.timeMs = TypeBarSteps::kStepMs;
    // Step i waits i x 100 ms and runs for 100 ms, so each widening begins as the one before it
    // ends.
    options.delayMs = TypeBarSteps::kStepMs * i;
    const int shown = steps.shown[i - 1];
    options.onComplete = [weakLabel, text, shown, isLast = i == last, done, owner] {
      if (owner.expired()) return;
      if (auto shownLabel = weakLabel.lock()) {
        shownLabel->setText(platform::utf8::sub(*text, 1, shown));
      }
      if (isLast) done();
    };
    steps_.push_back(platform::tweens().to(bar, {.xScale = steps.scales[i - 1]}, options));
  }
}

void TypeBar::cancel() {
  for (auto id : steps_) platform::tweens().cancel(id);
  steps_.clear();
}
