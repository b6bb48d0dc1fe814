// Resources: everything the game ships lies below "res/" in the read-only resource folder
// (the folder given with --res is that "res/" folder). Paths here are resource paths, relative to
// it: "dat/levels.jsn", "level/3/12.jpg". Pictures and sounds have their own loaders elsewhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/json.h"

// Where a resource lies: a name inside a platform folder.
struct FileLocation {
  std::string fn;                                     // the name inside the folder
  platform::Folder dir = platform::Folder::Resource;  // always the resource folder
};

class MgrRes {
 public:
  // "res/" followed by the resource path (the name shown in messages).
  std::string getFileName(std::string_view path) const;
  // The file location of a resource path.
  FileLocation getFileNameArray(std::string_view path) const;
  // The file on disk (first resource folder that has it); nothing for a path that leaves the
  // folder.
  std::optional<std::filesystem::path> fullPath(std::string_view path) const;
  // The whole file as bytes ("zzz" is not undone); nothing when it cannot be read.
  std::optional<std::string> getResString(std::string_view path) const;
  // The decoded JSON of a plain or "zzz" file; nothing when missing (silently) or not JSON (after
  // the two error lines of the protected decoder). A file over a size or JSON cap gives one error
  // line naming it, the cap and `fallback` (what the caller does without it); `why`, when given,
  // receives the reason there is no value: "missing", "is not JSON: " and the decoder's message,
  // or the refusal that has had its line.
  std::optional<Json> readObjfromFile(std::string_view path,
                                      std::string_view fallback = "it is not used",
                                      std::string* why = nullptr) const;
  // The text of such a file ("zzz" undone), for a caller that decodes it its own way; nothing,
  // with the same lines, when it cannot be read.
  std::optional<std::string> readJsonText(std::string_view path, std::string_view fallback,
                                          std::string* why = nullptr) const;
};

// The process-wide resource manager.
MgrRes& mgr_res();
