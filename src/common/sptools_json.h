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
// text goes through safeJsnDecode. Nothing for no bytes or text that does not decode.
std::optional<Json> decodeJsonFile(const std::optional<std::string>& bytes);

}  // namespace sptools
