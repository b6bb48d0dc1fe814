/*
 * Pure functions that map progress to eased progress, and a constant table that finds them by
 * name. The curves keep no state, so the order of calls does not matter. Where a formula misses an
 * end point slightly, the function returns 0 or 1 outright.
 */
#include "platform/tween_easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace platform::easing {

double linear(double t) {
  return t;
}
double inQuad(double t) {
  return t * t;
}
double outQuad(double t) {
  return t * (2 - t);
}
// Two parabolas that meet at the middle: both formulas give 0.5 for t = 0.5.
double inOutQuad(double t) {
  return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
}
double inCubic(double t) {
  return t * t * t;
}
double outCubic(double t) {
  const double u = t - 1;
  return u * u * u + 1;
}
double inOutCubic(double t) {
  return t < 0.5 ? 4 * t * t * t : 1 + 4 * std::pow(t - 1, 3);
}
double inSine(double t) {
  return 1 - std::cos(t * M_PI / 2);
}
double outSine(double t) {
  return std::sin(t * M_PI / 2);
}
double inOutSine(double t) {
  return 0.5 * (1 - std::cos(M_PI * t));
}
// Without the test, t = 0 would give 2^-10, about 0.001, and the tween would start with a small
// jump.
double inExpo(double t) {
  return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double outExpo(double t) {
  return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double inOutExpo(double t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10);
}
namespace {
constexpr double kBackOvershoot = 1.70158;
}
// Negative while t is below 1.70158 / 2.70158, about 0.63, so the value first moves away from its
// target; at t = 0.42 it is about -0.1.
double inBack(double t) {
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
double outBack(double t) {
  const double u = t - 1;
  return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
// The sine completes a swing every 0.3 of progress while the power of two shrinks it. At t = 1 the
// formula would still be 2^-11 too high, hence the test.
double outElastic(double t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * M_PI / 3)) + 1;
}
// Four arcs of one parabola, each shifted to its own lowest point. They join at 1: the first ends
// there at t = 1 / d, and the second, with its floor at 0.75, starts there with 0.25 + 0.75.
double outBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

}  // namespace platform::easing

namespace platform {

namespace {
using EasingFn = double (*)(double);
// The size must match the rows: a larger one would leave entries with an empty name and a null
// function.
constexpr std::array<std::pair<std::string_view, EasingFn>, 17> kEasings{{
    {"linear", easing::linear},
    {"inQuad", easing::inQuad},
    {"outQuad", easing::outQuad},
    {"inOutQuad", easing::inOutQuad},
    {"inCubic", easing::inCubic},
    {"outCubic", easing::outCubic},
    {"inOutCubic", easing::inOutCubic},
    {"inSine", easing::inSine},
    {"outSine", easing::outSine},
    {"inOutSine", easing::inOutSine},
    {"inExpo", easing::inExpo},
    {"outExpo", easing::outExpo},
    {"inOutExpo", easing::inOutExpo},
    {"inBack", easing::inBack},
    {"outBack", easing::outBack},
    {"outElastic", easing::outElastic},
    {"outBounce", easing::outBounce},
}};
}  // namespace

// The match is exact, including case.
std::optional<Easing> easingByName(std::string_view name) {
  for (const auto& [n, fn] : kEasings) {
    if (n == name) return Easing(fn);
  }
  return std::nullopt;
}

std::vector<std::string_view> easingNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : kEasings) names.push_back(entry.first);
  return names;
}

}  // namespace platform
