// The type-hint bar: the round's type text spelled out one character every 100 ms while its bar
// ("bg_hint") widens from half to full width; the keys pop when the last character shows. A long
// text is spelled a few characters a step, so the keys never wait more than kMaxSteps steps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/mgr_tui_element.h"
#include "common/ui_label.h"
#include "platform/lifetime.h"
#include "platform/tween.h"

// What the bar shows: first `shownAtStart` characters at half width, then step i (from 1) widens
// it to scales[i - 1] and shows the first shown[i - 1] characters: one more a step, or as many
// more as spread the text evenly over kMaxSteps steps.
struct TypeBarSteps {
  static constexpr std::int64_t kStepMs = 100;
  static constexpr double kStartScale = 0.5;
  static constexpr int kMaxSteps = 10;

  int shownAtStart = 0;
  std::vector<double> scales;
  std::vector<int> shown;
};
TypeBarSteps typeBarSteps(const std::string& typeText);

class TypeBar {
 public:
  // Starts spelling `typeText`; `done` runs after the last step, or at once when there is no
  // bar, no label or no text. Steps of an earlier start are cancelled first. Nothing runs once
  // `owner` has gone.
  void start(const std::shared_ptr<TuiElement>& bar, const std::shared_ptr<LabelElement>& label,
             const std::string& typeText, std::function<void()> done, platform::Watch owner);
  // Cancels the pending steps (their completions never run).
  void cancel();

 private:
  std::vector<platform::TweenId> steps_;
};
