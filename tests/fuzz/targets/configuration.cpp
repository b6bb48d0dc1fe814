// The build configuration (dat/cfgex.jsn) through Cfg::load, then every reader of its values.
#include <cmath>

#include "common/cfg.h"
#include "fuzz/fuzz_target.h"

WORDPIC_FUZZ_TARGET(configuration) {
  ws.writeRes(Cfg::kFile, bytes);
  Cfg& config = cfg();
  const bool loaded = config.load();
  // Holds both ways: a load that succeeds leaves no problem text, and one that fails leaves some.
  fuzz::require(loaded == config.problem().empty(), "a refused configuration names its problem");
  if (!loaded) return;
  const Json values = config.values();
  for (const auto& [name, value] : values.items()) {
    (void)config.get(name);
    (void)config.flag(name);
    (void)config.text(name);
    (void)config.isSet(name);
    // NaN is passed over; any other number must come from a number or text entry, so a true read
    // as 1 breaks the promise.
    if (const auto number = config.number(name); number && !std::isnan(*number)) {
      fuzz::require(value.is_number() || value.is_string(), "only numbers and texts are numbers");
    }
  }
}
