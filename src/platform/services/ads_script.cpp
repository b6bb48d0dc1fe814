#include "platform/services/ads_script.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/compat.h"
#include "platform/services/ads.h"
#include "platform/testing/script.h"

namespace platform {

namespace {
// Counts and seconds are at most this large, so they always fit the service's whole numbers.
constexpr double kLargestValue = 1e6;

std::optional<double> parseNumber(const std::string& text) {
  const auto parsed = platform::parseNumber(text);
  if (!parsed) return std::nullopt;
  const double value = *parsed;
  // The bound also keeps the casts to int below within range.
  if (!std::isfinite(value) || std::fabs(value) > kLargestValue) return std::nullopt;  // nan, inf
  return value;
}

Outcome runAds(const ScriptLine& line) {
  static const std::string kUsage =
      "usage: ads stand-in on|off | ads fail N | ads close-after S|off | ads video-seconds S";
  if (line.args.size() != 2) return Outcome::fail(kUsage);
  const std::string& what = line.args[0];
  if (what == "stand-in") {
    if (line.args[1] != "on" && line.args[1] != "off") return Outcome::fail(kUsage);
    ads().useStandIn(line.args[1] == "on");
    return Outcome::fine();
  }
  auto& script = ads().script();
  // Handled before parsing, since "off" is not a number.
  if (what == "close-after" && line.args[1] == "off") {
    script.closeAfterSeconds.reset();
    return Outcome::fine();
  }
  const auto value = parseNumber(line.args[1]);
  if (!value || *value < 0) return Outcome::fail(kUsage);
  // Whole numbers only: "fail 2.5" gives the usage text, and "fail 0" cancels failures still due.
  if (what == "fail" && *value == static_cast<int>(*value)) {
    script.failNextStarts = static_cast<int>(*value);
  } else if (what == "close-after") {
    // Fractions and 0 are accepted here.
    script.closeAfterSeconds = *value;
  } else if (what == "video-seconds" && *value >= 1 && *value == static_cast<int>(*value)) {
    script.videoSeconds = static_cast<int>(*value);
  } else {
    return Outcome::fail(kUsage);
  }
  return Outcome::fine();
}
}  // namespace

void addAdScriptCommands(ScriptCommands& table) {
  table.add("ads", {"ads stand-in on|off | fail N | close-after S|off | video-seconds S",
                    [](Driver&, const ScriptLine& line) { return runAds(line); }});
}

}  // namespace platform
