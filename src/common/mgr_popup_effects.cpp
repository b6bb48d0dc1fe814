/*
 * Turns an effect name and a content size into the states a popup's view layer starts from and
 * leaves to. Small builders each fill in some of the optional properties of a ViewState, and a
 * table pairs each name with a function that combines them once the size is known. findEffect runs
 * the maker whose name matches, and effectNames lists the same table, so an entry added there
 * reaches both. The results are plain values; no display object is touched here.
 */
#include "common/mgr_popup_effects.h"

#include <functional>
#include <string>
#include <utility>

namespace popup {

namespace {

using Maker = std::function<Effect(double W, double H)>;

// Passing {} for a coordinate leaves that axis out of the effect: at(W, {}) shifts the view
// sideways and keeps its y.
ViewState at(std::optional<double> x, std::optional<double> y) {
  ViewState s;
  s.x = x;
  s.y = y;
  return s;
}
ViewState faded(double alpha) {
  ViewState s;
  s.alpha = alpha;
  return s;
}
// Both scales are assigned, so {} also clears one that was set before; the flips pass it for y to
// squeeze the width alone.
ViewState withScale(ViewState s, std::optional<double> sx, std::optional<double> sy) {
  s.xScale = sx;
  s.yScale = sy;
  return s;
}
ViewState withAlpha(ViewState s, double alpha) {
  s.alpha = alpha;
  return s;
}
ViewState withRotation(ViewState s, double degrees) {
  s.rotation = degrees;
  return s;
}
// For effects whose exit retraces the entry, back to the state the view came from.
Effect same(ViewState s) {
  return {s, s};
}

// One entry per effect, in the order of the effects table.
const std::vector<std::pair<std::string_view, Maker>>& effectTable() {
  // Makers are stored instead of finished states because the offsets depend on the content size of
  // each lookup.
  static const std::vector<std::pair<std::string_view, Maker>> table = {
      {"fade", [](double, double) { return same(faded(0)); }},
      {"crossfade", [](double, double) { return same(faded(0.001)); }},
      {"fromRight", [](double W, double) { return same(at(W, {})); }},
      {"fromLeft", [](double W, double) { return same(at(-W, {})); }},
      {"fromTop", [](double, double H) { return same(at({}, -H)); }},
      {"fromBottom", [](double, double H) { return same(at({}, H)); }},
      {"slideLeft",
       [](double W, double) {
         // With W = 640 the view comes from x 640 and leaves to x -640, crossing in one direction,
         // where fromRight would return to 640.
         return Effect{at(W, {}), at(-W, {})};
       }},
      {"slideRight",
       [](double W, double) {
         return Effect{at(-W, {}), at(W, {})};
       }},
      {"slideDown",
       [](double, double H) {
         return Effect{at({}, -H), at({}, H)};
       }},
      {"slideUp",
       [](double, double H) {
         return Effect{at({}, H), at({}, -H)};
       }},
      {"zoomOutIn",
       [](double W, double H) { return same(withScale(at(W / 2, H / 2), 0.001, 0.001)); }},
      {"zoomOutInFade",
       [](double W, double H) {
         return same(withAlpha(withScale(at(W / 2, H / 2), 0.001, 0.001), 0.001));
       }},
      {"zoomInOut", [](double W, double H) { return same(withScale(at(-W / 2, -H / 2), 2, 2)); }},
      {"zoomInOutFade",
       [](double W, double H) {
         // The shift keeps the enlarged view centred: with W = 640, content from 0 to 640 at scale
         // 2 and x -320 covers -320 to 960, whose middle is still 320.
         return same(withAlpha(withScale(at(-W / 2, -H / 2), 2, 2), 0.001));
       }},
      {"flip", [](double W, double) { return same(withScale(at(W / 2, {}), 0.001, {})); }},
      {"flipFadeOutIn",
       [](double W, double) {
         return same(withAlpha(withScale(at(W / 2, {}), 0.001, {}), 0.001));
       }},
      {"zoomOutInRotate",
       [](double W, double H) {
         return same(withRotation(withScale(at(W / 2, H / 2), 0.001, 0.001), -360));
       }},
      {"zoomOutInFadeRotate",
       [](double W, double H) {
         // Rest is rotation 0, so -360 makes one full turn in each direction.
         const ViewState turned = withRotation(at(W / 2, H / 2), -360);
         // The entry leaves yScale absent, so only the width grows on the way in, while the exit
         // shrinks both.
         return Effect{withAlpha(withScale(turned, 0.001, {}), 0),
                       withAlpha(withScale(turned, 0.001, 0.001), 0)};
       }},
      {"zoomInOutRotate",
       [](double W, double H) {
         const ViewState turned = withRotation(at(W / 2, H / 2), -360);
         return Effect{withScale(turned, 4, {}), withScale(turned, 2, {})};
       }},
      {"zoomInOutFadeRotate",
       [](double W, double H) {
         const ViewState turned = withRotation(at(W / 2, H / 2), -360);
         return Effect{withAlpha(withScale(turned, 4, {}), 0),
                       withAlpha(withScale(turned, 2, {}), 0)};
       }},
  };
  return table;
}

}  // namespace

std::optional<Effect> findEffect(std::string_view name, platform::Size content) {
  for (const auto& [entry, make] : effectTable()) {
    if (entry == name) return make(content.width, content.height);
  }
  return std::nullopt;
}

const std::vector<std::string_view>& effectNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& entry : effectTable()) out.push_back(entry.first);
    return out;
  }();
  return names;
}

ViewState restingState() {
  ViewState s;
  s.x = 0;
  s.y = 0;
  s.xScale = 1;
  s.yScale = 1;
  s.rotation = 0;
  s.alpha = 1;
  return s;
}

}  // namespace popup
