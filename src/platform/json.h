// JSON for the whole program: one value type and the few helpers every layer shares.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// The JSON value type of the whole program. Ordered so that written files keep their member order.
using Json = nlohmann::ordered_json;

namespace platform {

// Outside input larger or deeper than this is refused before a document is built.
inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonBytes = 16 * 1024 * 1024;

// The text without a leading UTF-8 byte-order mark (EF BB BF).
std::string_view skipBom(std::string_view text);

// True when no array or object in the text nests deeper than maxDepth (strings are skipped).
bool nestingWithin(std::string_view text, std::size_t maxDepth);

// Decodes JSON text (after a byte-order mark, if any). Never throws: gives nothing for text that
// is not JSON, is larger than maxBytes or nests deeper than maxDepth.
std::optional<Json> parseJson(std::string_view text, std::size_t maxDepth = kMaxJsonDepth,
                              std::size_t maxBytes = kMaxJsonBytes);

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
