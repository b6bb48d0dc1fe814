/*
 * Loads JSON along two paths that both end in an empty optional on failure. The plain path reads
 * the bytes as they are and runs a throwing decoder inside the protected call. The other limits
 * the size while reading, undoes the scrambled form and parses with a problem record, so that a
 * refusal can name the file and hand the caller a reason.
 */
#include "common/sptools_json.h"

#include <stdexcept>

#include "common/cfg.h"
#include "common/enc.h"
#include "common/log.h"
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

void logRefusedJsonFile(std::string_view shownName, std::string_view problem,
                        std::string_view fallback) {
  LOG_ERROR(std::string(shownName) + ": " + std::string(problem) + "; " + std::string(fallback));
}

void reportUndecodedJson(const platform::JsonProblem& problem, std::string_view shownName,
                         std::string_view fallback, std::string* why) {
  // Written before the branch, so both kinds of failure reach the caller; only a syntax error gets
  // the "is not JSON: " prefix, as a broken cap already has its own words.
  if (why) *why = problem.overLimit ? problem.what : "is not JSON: " + problem.what;
  if (problem.overLimit) {
    logRefusedJsonFile(shownName, problem.what, fallback);
    return;
  }
  // Text that is not JSON is the protected decoder's error, with its two lines.
  safe_call(
      "safeJsnDecode", nullptr,
      [](const std::string& message) -> Json { throw std::runtime_error(message); }, problem.what);
}

namespace {

std::optional<Json> decodeText(std::string_view text, std::string_view shownName,
                               std::string_view fallback, std::string* why) {
  platform::JsonProblem problem;
  auto value = platform::parseJson(text, {}, &problem);
  if (!value) reportUndecodedJson(problem, shownName, fallback, why);
  return value;
}

}  // namespace

std::optional<Json> decodeJsonFile(const std::optional<std::string>& bytes,
                                   std::string_view shownName, std::string_view fallback,
                                   std::string* why) {
  if (!bytes) return std::nullopt;
  // Plain JSON is parsed where it was read: a catalogue is megabytes, not worth a copy.
  const bool scrambled = bytes->starts_with(Enc::kMarker);
  // Named here rather than made inside the call, because the view passed to the parser may point
  // into it and needs it alive until parsing ends.
  const std::string decoded = scrambled ? enc().fromZzz(*bytes) : std::string();
  return decodeText(scrambled ? std::string_view(decoded) : std::string_view(*bytes), shownName,
                    fallback, why);
}

std::optional<std::string> readJsonFileText(const std::optional<std::filesystem::path>& path,
                                            std::string_view shownName, std::string_view fallback,
                                            std::string* why) {
  // Without a path nothing is logged and `why` keeps whatever it held.
  if (!path) return std::nullopt;
  std::string reason;
  auto bytes = platform::Files::readPath(*path, platform::kMaxJsonBytes, &reason);
  if (!bytes) {
    // A missing file is silent only in the log: `why` still receives "missing", so the caller can
    // tell it from a refused file.
    if (reason != "missing") logRefusedJsonFile(shownName, reason, fallback);
    if (why) *why = reason;
    return std::nullopt;
  }
  return enc().plainText(std::move(*bytes));
}

std::optional<Json> readJsonFile(const std::optional<std::filesystem::path>& path,
                                 std::string_view shownName, std::string_view fallback,
                                 std::string* why) {
  const auto text = readJsonFileText(path, shownName, fallback, why);
  if (!text) return std::nullopt;
  // Whichever step fails fills `why`; on success neither touches it, so an old text in it does not
  // mean failure. Test the returned optional instead.
  return decodeText(*text, shownName, fallback, why);
}

}  // namespace sptools
