// Toolkit: whole-file reading and protected JSON decoding.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace sptools {

// The whole file as bytes ("zzz" is not undone); nothing when no path is given or it cannot be
// read.
std::optional<std::string> loadStringfromFile(const std::optional<std::filesystem::path>& path);
// The decoded JSON (a leading byte-order mark dropped); nothing for no text, and nothing after the
// two error lines of the protected call "safeJsnDecode" when it does not decode.
std::optional<Json> safeJsnDecode(std::optional<std::string_view> text);
// loadStringfromFile, then safeJsnDecode.
std::optional<Json> loadJsnfromFile(const std::optional<std::filesystem::path>& path);

}  // namespace sptools

namespace sptools {

// Decodes the bytes of a JSON file that may be in the "zzz" form: the form is undone, then the
// text goes through safeJsnDecode. Nothing for no bytes or text that does not decode. Text that
// breaks one of the JSON caps is not handed to the decoder: one error line names the file
// (`shownName`), the cap and what the loader does instead (`fallback`). `why`, when given,
// receives the reason there is no value.
std::optional<Json> decodeJsonFile(const std::optional<std::string>& bytes,
                                   std::string_view shownName = "a JSON file",
                                   std::string_view fallback = "it is not used",
                                   std::string* why = nullptr);

// Reads a JSON file (its size checked before it is read) and decodes it as decodeJsonFile does.
// Nothing, silently, when the file is missing; any other file that cannot be read (a folder, an
// unreadable file, one over the cap) gives the one error line as a cap does.
std::optional<Json> readJsonFile(const std::optional<std::filesystem::path>& path,
                                 std::string_view shownName, std::string_view fallback,
                                 std::string* why = nullptr);

// The text of a JSON file, read as readJsonFile reads it ("zzz" undone) but not decoded, for a
// caller that decodes it its own way. Nothing when the file is missing or cannot be read, as there.
std::optional<std::string> readJsonFileText(const std::optional<std::filesystem::path>& path,
                                            std::string_view shownName, std::string_view fallback,
                                            std::string* why = nullptr);

// What decodeJsonFile does with text that gave no document: one error line for a cap, the two
// lines of the protected decoder for text that is not JSON; `why`, when given, receives the reason.
void reportUndecodedJson(const platform::JsonProblem& problem, std::string_view shownName,
                         std::string_view fallback, std::string* why = nullptr);

// The one error line of a JSON file that is refused before it is decoded.
void logRefusedJsonFile(std::string_view shownName, std::string_view problem,
                        std::string_view fallback);

}  // namespace sptools
