#include "game/hint_counters.h"

#include <cmath>
#include <cstdint>

#include "common/mgr_settings.h"

namespace hint_counters {

namespace {
// Beyond this a double no longer holds every whole number, so the sum is stored as it comes.
constexpr double kWholeLimit = 9.0e15;
}  // namespace

std::optional<double> value(std::string_view key) {
  const auto number = mgr_settings().getNumber(key);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

bool available(std::string_view key) {
  const auto held = value(key);
  return held && *held > 0;
}

void store(std::string_view key, double number) {
  if (std::fabs(number) < kWholeLimit && number == std::floor(number)) {
    mgr_settings().set(key, static_cast<std::int64_t>(number));
  } else {
    mgr_settings().set(key, number);
  }
}

void add(std::string_view key, double delta) {
  store(key, value(key).value_or(0) + delta);
}

}  // namespace hint_counters
