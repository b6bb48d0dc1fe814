// The three hint counters of the settings ("remove", "reveal", "skip"), read afresh each time
// they are spent or earned. Whatever a settings file holds there (a text, a negative, a huge
// number, nothing) reads as a number or as absent, and absent counts as 0: "no hint left".
#pragma once

#include <optional>
#include <string_view>

namespace hint_counters {

// The counter's value, or nothing when it holds no number.
std::optional<double> value(std::string_view key);
// Whether one hint can be spent now: the counter holds a number above 0.
bool available(std::string_view key);
// Stores the value; whole numbers stay whole in the settings file.
void store(std::string_view key, double value);
// Stores the counter plus `delta` (absent counts as 0).
void add(std::string_view key, double delta);

}  // namespace hint_counters
