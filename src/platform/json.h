// JSON for the whole program: one value type and the few helpers every layer shares.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The JSON value type of the whole program. Ordered so that written files keep their member order.
using Json = nlohmann::ordered_json;

namespace platform {

// Caps on outside JSON, far above what any file of the game holds: text larger, nested deeper,
// an object with more members or a document with more values is refused while it is parsed, so
// hostile text never costs more than a bounded amount of memory and time.
inline constexpr std::size_t kMaxJsonBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonMembers = 100'000;   // in one object
inline constexpr std::size_t kMaxJsonValues = 1'000'000;  // in the whole document

struct JsonLimits {
  std::size_t maxBytes = kMaxJsonBytes;
  std::size_t maxDepth = kMaxJsonDepth;
  std::size_t maxMembers = kMaxJsonMembers;
  std::size_t maxValues = kMaxJsonValues;
};

// Why a text gave no document.
struct JsonProblem {
  std::string what;        // "is larger than 16 MB (the cap)", or the parser's message
  bool overLimit = false;  // a cap was reached (the text may be valid JSON)
};

// The text without a leading UTF-8 byte-order mark (EF BB BF).
std::string_view skipBom(std::string_view text);

// Decodes JSON text (after a byte-order mark, if any) in time linear in its size, objects
// included; duplicate keys keep their first place and their last value. Never throws: gives
// nothing (and why, when asked) for text that is not JSON or breaks one of the limits.
std::optional<Json> parseJson(std::string_view text, const JsonLimits& limits = {},
                              JsonProblem* problem = nullptr);

// One member of a document's top-level object, handed over as soon as its value is read.
struct JsonMember {
  std::string key;
  Json value;
  // The value's own text when it is an array or an object (its brackets included, a view into
  // the text parsed); empty for any other value.
  std::string_view text;
};
using JsonMemberSink = std::function<void(JsonMember&&)>;

// parseJson for documents too large to hold decoded whole: when the text is an object, each of
// its members goes to `sink` as soon as its value is read, and only the keys stay in the result
// (each with a null value). A key written twice goes to the sink twice; as in parseJson, the later
// value is the one that counts. Any other document is given whole, as parseJson gives it. The
// limits hold over the whole text.
std::optional<Json> parseJsonMembers(std::string_view text, const JsonMemberSink& sink,
                                     const JsonLimits& limits = {}, JsonProblem* problem = nullptr);

// A number as text in the shortest form with up to 14 significant digits ("%.14g"): 3, 0.5, 1e+15.
std::string numberToText(double value);

// Compact JSON text. Numbers that are whole stay whole; others use 14 significant digits.
// Invalid UTF-8 in strings is replaced rather than thrown on.
std::string dumpJson(const Json& value, int indent = -1);

// Typed reads that never throw: nothing when the key is absent or holds another type.
std::optional<double> numberAt(const Json& object, std::string_view key);
std::optional<std::string> textAt(const Json& object, std::string_view key);
std::optional<bool> boolAt(const Json& object, std::string_view key);

}  // namespace platform
