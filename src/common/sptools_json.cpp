#include "common/sptools_json.h"

#include "common/cfg.h"
#include "common/enc.h"
#include "common/safe_call.h"
#include "platform/files.h"

namespace sptools {

std::optional<std::string> loadStringfromFile(const std::optional<std::filesystem::path>& path) {
  if (!path) return std::nullopt;
  return platform::Files::readPath(*path);
}

std::optional<Json> safeJsnDecode(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return safe_call("safeJsnDecode", nullptr, decodeJsonOrThrow, *text);
}

std::optional<Json> loadJsnfromFile(const std::optional<std::filesystem::path>& path) {
  const auto text = loadStringfromFile(path);
  if (!text) return std::nullopt;
  return safeJsnDecode(*text);
}

}  // namespace sptools

namespace sptools {

std::optional<Json> decodeJsonFile(const std::optional<std::string>& bytes) {
  if (!bytes) return std::nullopt;
  return safeJsnDecode(enc().fromZzz(*bytes));
}

}  // namespace sptools
