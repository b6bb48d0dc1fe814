// The JSON decoder every loader shares: it never throws, and what it decodes is written as JSON
// that decodes again to the same text (a saved settings file must always load back). Decoded
// member by member (as the level catalogue is), the same texts give the same document, and each
// member's own text decodes to its value.
#include "platform/json.h"
#include "common/cfg.h"
#include "fuzz/fuzz_target.h"

WORDPIC_FUZZ_TARGET(json) {
  const auto value = platform::parseJson(bytes);
  const auto protectedValue = Cfg::safeJsnDecode(bytes);
  fuzz::require(value.has_value() == protectedValue.has_value(),
                "the plain and the protected decoder accept the same texts");
  Json members = Json::object();
  bool ownTextsDecode = true;
  const auto keys = platform::parseJsonMembers(bytes, [&](platform::JsonMember&& member) {
    if (!member.text.empty()) ownTextsDecode &= platform::parseJson(member.text) == member.value;
    members[member.key] = std::move(member.value);
  });
  fuzz::require(keys.has_value() == value.has_value(),
                "member by member the decoder accepts the same texts");
  if (!value) return;
  fuzz::require(ownTextsDecode, "a member's own text decodes to its value");
  fuzz::require(value->is_object() ? members == *value : *keys == *value,
                "member by member the decoder gives the same document");
  for (int indent : {-1, 1}) {
    const std::string written = platform::dumpJson(*value, indent);
    const auto reread = platform::parseJson(written);
    fuzz::require(reread.has_value(), "written JSON decodes again");
    fuzz::require(platform::dumpJson(*reread, indent) == written,
                  "written JSON reads back to the same text");
  }
}
