// The JSON decoder every loader shares: it never throws, and what it decodes is written as JSON
// that decodes again to the same text (a saved settings file must always load back).
#include "platform/json.h"
#include "common/cfg.h"
#include "fuzz/fuzz_target.h"

WORDPIC_FUZZ_TARGET(json) {
  const auto value = platform::parseJson(bytes);
  const auto protectedValue = Cfg::safeJsnDecode(bytes);
  fuzz::require(value.has_value() == protectedValue.has_value(),
                "the plain and the protected decoder accept the same texts");
  if (!value) return;
  for (int indent : {-1, 1}) {
    const std::string written = platform::dumpJson(*value, indent);
    const auto reread = platform::parseJson(written);
    fuzz::require(reread.has_value(), "written JSON decodes again");
    fuzz::require(platform::dumpJson(*reread, indent) == written,
                  "written JSON reads back to the same text");
  }
}
