// Easing functions: each remaps the progress of a tween (0 at its start, 1 at its end). Some
// overshoot (back, elastic) but all give 0 for 0 and 1 for 1.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

using Easing = std::function<double(double t)>;

namespace easing {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double inSine(double t);
double outSine(double t);
double inOutSine(double t);
double inExpo(double t);
double outExpo(double t);
double inOutExpo(double t);
double inBack(double t);
double outBack(double t);
double outElastic(double t);
double outBounce(double t);
}  // namespace easing

// The easing of a tween that names none.
inline double defaultEasing(double t) {
  return easing::linear(t);
}

// The easing of that name ("linear", "outQuad", "inOutExpo", ...), or nothing.
std::optional<Easing> easingByName(std::string_view name);
// Every name easingByName knows.
std::vector<std::string_view> easingNames();

}  // namespace platform
