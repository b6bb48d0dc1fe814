/*
 * Keeps the findings of a check and gives its parts one way to reach resources: through files_,
 * which searches the folders handed to the constructor. JSON and picture reads go through read(),
 * which records why a file could not be read and counts the names that could. Pictures and digests
 * are remembered by name, failures included, so asking again costs a lookup and repeats no report.
 */
#include "cli/check_report.h"

#include <algorithm>
#include <set>

#include "cli/picture_subject.h"
#include "common/enc.h"
#include "platform/digest.h"
#include "platform/display/bitmap.h"
#include "platform/display/font_library.h"

namespace cli {

namespace fs = std::filesystem;

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

// The parameter is moved from by the time the body runs, so files_ has to be given folders_. The
// member stays in use afterwards: list() walks the folders itself.
ResourceCheck::ResourceCheck(std::vector<fs::path> folders) : folders_(std::move(folders)) {
  files_.setResourceFolders(folders_);
}

// Defined here because the header only forward-declares FontLibrary, and destroying the unique_ptr
// to it needs the complete type.
ResourceCheck::~ResourceCheck() = default;

void ResourceCheck::problem(std::string_view name, std::string_view what) {
  problems_.push_back(shown(name) + ": " + std::string(what));
}

void ResourceCheck::warning(std::string_view name, std::string_view what) {
  warnings_.push_back(shown(name) + ": warning: " + std::string(what));
}

std::string ResourceCheck::shown(std::string_view name) const {
  if (auto path = files_.path(name, platform::Folder::Resource)) return path->string();
  return std::string(name);
}

bool ResourceCheck::exists(std::string_view name) const {
  return files_.exists(name, platform::Folder::Resource);
}

std::optional<std::string> ResourceCheck::read(std::string_view name, bool quiet,
                                               std::size_t maxBytes, std::string* why) {
  std::string reason;
  auto bytes = files_.read(name, platform::Folder::Resource, maxBytes, &reason);
  // Handed over before the failure test, so the caller gets the reason even when quiet keeps it
  // out of the problems.
  if (why) *why = reason;
  if (!bytes) {
    // Only "missing" is for the caller to word; a folder or an unreadable file is said as such.
    if (!quiet || reason != "missing") problem(name, reason);
    return std::nullopt;
  }
  // A set of names, so a file read several times counts once in filesRead().
  if (!read_.contains(name)) read_.emplace(name);
  return bytes;
}

std::optional<ResourceCheck::JsonText> ResourceCheck::jsonText(std::string_view name, bool quiet) {
  auto bytes = read(name, quiet, platform::kMaxJsonBytes);
  if (!bytes) return std::nullopt;
  // Has to look at the marker before the next line moves the bytes away.
  const bool scrambled = bytes->starts_with(Enc::kMarker);
  return JsonText{enc().plainText(std::move(*bytes)), scrambled};
}

void ResourceCheck::undecoded(std::string_view name, const platform::JsonProblem& why,
                              bool scrambled) {
  if (why.overLimit) {
    problem(name, why.what + "; the game does not use it");
  } else {
    problem(name, scrambled ? "does not decode as JSON (after undoing \"zzz\")"
                            : "does not decode as JSON");
  }
}

std::optional<Json> ResourceCheck::json(std::string_view name, bool quiet) {
  const auto file = jsonText(name, quiet);
  if (!file) return std::nullopt;
  platform::JsonProblem why;
  auto value = platform::parseJson(file->text, {}, &why);
  if (!value) undecoded(name, why, file->scrambled);
  return value;
}

std::optional<PictureSize> ResourceCheck::picture(std::string_view name, std::string_view why,
                                                  bool round) {
  // A bad picture is reported once, however many rounds or layouts use it.
  // A round's picture asked for after it was read for something else is measured then.
  const auto known = pictures_.find(name);
  // Example: a layout asks first with round false, so the entry has measuredSubject false; a later
  // call with round true decodes the file again. An entry without a size is a failure already
  // reported and is returned as it is.
  const bool unmeasured =
      known != pictures_.end() && round && known->second && !known->second->measuredSubject;
  if (known != pictures_.end() && !unmeasured) return known->second;
  std::optional<PictureSize> size;
  std::string missing;
  // Quiet, so that a missing file is worded below with the reason it is needed; read() itself
  // reports other failures.
  if (auto bytes = read(name, true, platform::Files::kMaxReadBytes, &missing)) {
    std::string error;
    // The decoder's own pixels: neither converted nor scanned for what only drawing needs.
    if (platform::SurfacePtr pixels = platform::Bitmap::decodePixels(*bytes, &error)) {
      size = round ? measured(*pixels) : PictureSize{pixels->w, pixels->h};
      size->fileBytes = bytes->size();
      size->measuredSubject = round;
    } else {
      problem(name, "not a usable PNG or JPEG picture (" + error + "), " + std::string(why));
    }
  } else if (missing == "missing") {
    problem(name, "missing picture, " + std::string(why));
  }
  // Replaces an unmeasured entry; emplace would keep the old one and every later round would
  // decode the picture again.
  pictures_.insert_or_assign(std::string(name), size);
  return size;
}

std::optional<std::string> ResourceCheck::digest(std::string_view name) {
  if (const auto known = digests_.find(name); known != digests_.end()) return known->second;
  std::optional<std::string> digest;
  // Goes to files_ directly, so a failure adds no problem and the name is not counted as read.
  if (const auto bytes = files_.read(name, platform::Folder::Resource)) {
    digest = platform::md5Hex(*bytes);
  }
  digests_.emplace(std::string(name), digest);
  return digest;
}

std::vector<std::string> ResourceCheck::list(std::string_view folder) const {
  // Merges the folders: a name found in two of them is listed once, and the result comes out
  // sorted.
  std::set<std::string> names;
  for (const auto& root : folders_) {
    std::error_code ec;
    // Everything but folders: a link loop, a FIFO or an unreadable file is reported when read.
    for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::directory_entry& item = *it;
      std::error_code typeError;
      if (item.is_directory(typeError)) continue;
      const std::string file = item.path().filename().string();
      names.insert(folder.empty() ? file : std::string(folder) + "/" + file);
    }
  }
  return {names.begin(), names.end()};
}

std::string ResourceCheck::gametype() const {
  return platform::textAt(config, "gametype").value_or("");
}

bool ResourceCheck::arabic() const {
  return platform::textAt(config, "lang").value_or("") == "arabic";
}

}  // namespace cli
