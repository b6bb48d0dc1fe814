#include "platform/tween.h"

#include <algorithm>

#include "platform/display/display_object.h"
#include "platform/loop.h"
#include "platform/native/native_layer.h"
#include "platform/process_state.h"

namespace platform {

namespace {

// Each property as a member of TweenValues and of DisplayObject, one table for all.
struct Property {
  std::optional<double> TweenValues::*value;
  double DisplayObject::*field;
};
constexpr Property kProperties[] = {
    {&TweenValues::x, &DisplayObject::x},
    {&TweenValues::y, &DisplayObject::y},
    {&TweenValues::xScale, &DisplayObject::xScale},
    {&TweenValues::yScale, &DisplayObject::yScale},
    {&TweenValues::rotation, &DisplayObject::rotation},
    {&TweenValues::alpha, &DisplayObject::alpha},
};

// The object's current values of the properties that `wanted` names.
TweenValues currentValues(const DisplayObject& obj, const TweenValues& wanted) {
  TweenValues values;
  for (const auto& p : kProperties) {
    if (wanted.*p.value) values.*p.value = obj.*p.field;
  }
  return values;
}

void setValue(DisplayObject& obj, const Property& p, double value) {
  // Easings that overshoot (back, elastic) must not push opacity out of its range.
  if (p.field == &DisplayObject::alpha) value = std::clamp(value, 0.0, 1.0);
  obj.*p.field = value;
}

void setValues(DisplayObject& obj, const TweenValues& values) {
  for (const auto& p : kProperties) {
    if (values.*p.value) setValue(obj, p, *(values.*p.value));
  }
}

// True while the object hangs from the stage or the native layer, directly or through groups.
bool onDisplay(const DisplayObject& obj) {
  const DisplayObject* root = &obj.root();
  return root == &stage() || root == &nativeLayer();
}

}  // namespace

TweenId Tweens::add(const std::shared_ptr<DisplayObject>& obj, TweenValues target,
                    TweenOptions options) {
  if (!obj) return {};
  const TweenId id{nextId_++};
  Tween tween;
  tween.id = id;
  tween.object = obj;
  tween.hadParent = obj->parent() != nullptr;
  tween.wasOnDisplay = onDisplay(*obj);
  tween.target = target;
  tween.beginMs = laterBy(loop().clock().millis(), std::max<std::int64_t>(0, options.delayMs));
  options.timeMs = std::max<std::int64_t>(0, options.timeMs);
  if (!options.easing) options.easing = defaultEasing;
  tween.options = std::move(options);
  tweens_.push_back(std::move(tween));
  return id;
}

TweenId Tweens::to(const std::shared_ptr<DisplayObject>& obj, const TweenValues& values,
                   TweenOptions options) {
  return add(obj, values, std::move(options));
}

TweenId Tweens::from(const std::shared_ptr<DisplayObject>& obj, const TweenValues& values,
                     TweenOptions options) {
  if (!obj) return {};
  const TweenValues back = currentValues(*obj, values);
  setValues(*obj, values);
  return add(obj, back, std::move(options));
}

bool Tweens::cancel(TweenId id) {
  for (auto& t : tweens_) {
    if (t.id == id && !t.cancelled) {
      t.cancelled = true;
      return true;
    }
  }
  return false;
}

int Tweens::cancelAll(const DisplayObject& obj) {
  int count = 0;
  for (auto& t : tweens_) {
    if (t.cancelled) continue;
    auto o = t.object.lock();
    if (o.get() == &obj) {
      t.cancelled = true;
      ++count;
    }
  }
  return count;
}

void Tweens::cancelAll() {
  for (auto& t : tweens_) t.cancelled = true;
}

bool Tweens::running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return t.id == id && !t.cancelled; });
}

std::size_t Tweens::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.cancelled; }));
}

// Applies the tween at nowMs; true when it has reached its end.
bool Tweens::advance(Tween& tween, DisplayObject& obj, std::int64_t nowMs) {
  if (nowMs < tween.beginMs) return false;
  if (!tween.started) {
    tween.start = currentValues(obj, tween.target);
    tween.started = true;
  }
  const auto& o = tween.options;
  const double progress = o.timeMs == 0 ? 1.0
                                        : std::min(1.0, static_cast<double>(nowMs - tween.beginMs) /
                                                            static_cast<double>(o.timeMs));
  const double eased = progress >= 1.0 ? 1.0 : o.easing(progress);
  for (const auto& p : kProperties) {
    if (!(tween.target.*p.value)) continue;
    const double from = *(tween.start.*p.value);
    const double to = *(tween.target.*p.value);
    setValue(obj, p, from + (to - from) * eased);
  }
  return progress >= 1.0;
}

void Tweens::step(std::int64_t nowMs) {
  std::vector<std::function<void()>> completions;
  // Tweens added by a completion wait for the next frame, so only the ones here now are stepped.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = tweens_[i];
    if (tween.cancelled) continue;
    auto obj = tween.object.lock();
    // Gone also when a group it sits in was taken off the display (a discarded scene view).
    const bool removed = tween.hadParent && obj && obj->parent() == nullptr;
    if (!obj || removed || (tween.wasOnDisplay && !onDisplay(*obj))) {
      tween.cancelled = true;  // its object is gone: nothing to move, nothing to report
      continue;
    }
    if (advance(tween, *obj, nowMs)) {
      tween.cancelled = true;
      if (tween.options.onComplete) completions.push_back(std::move(tween.options.onComplete));
    }
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
  for (auto& done : completions) done();
}

void Tweens::attach(Loop& target) {
  target.onFrame([this, &target](double) { step(target.clock().millis()); },
                 [this] { return !tweens_.empty(); });
}

Tweens& tweens() {
  static ProcessInstance<Tweens> instance("tweens", Layer::Platform, StateScope::Run,
                                          [](Tweens& t) { t.cancelAll(); });
  return *instance;
}

}  // namespace platform
