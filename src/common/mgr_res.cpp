/*
 * Turns resource paths into names for messages, file locations and file contents, with each reader
 * finding its file through fullPath and leaving the decoding to the sptools helpers.
 */
#include "common/mgr_res.h"

#include "common/sptools_json.h"
#include "platform/process_state.h"

std::string MgrRes::getFileName(std::string_view path) const {
  return "res/" + std::string(path);
}

FileLocation MgrRes::getFileNameArray(std::string_view path) const {
  return FileLocation{std::string(path), platform::Folder::Resource};
}

std::optional<std::filesystem::path> MgrRes::fullPath(std::string_view path) const {
  return platform::files().path(path, platform::Folder::Resource);
}

std::optional<std::string> MgrRes::getResString(std::string_view path) const {
  return sptools::loadStringfromFile(fullPath(path));
}

std::optional<Json> MgrRes::readObjfromFile(std::string_view path, std::string_view fallback,
                                            std::string* why) const {
  // The two names differ on purpose: fullPath takes the path without "res/", while getFileName
  // adds it for the error lines, so "dat/levels.jsn" is reported as "res/dat/levels.jsn".
  return sptools::readJsonFile(fullPath(path), getFileName(path), fallback, why);
}

std::optional<std::string> MgrRes::readJsonText(std::string_view path, std::string_view fallback,
                                                std::string* why) const {
  return sptools::readJsonFileText(fullPath(path), getFileName(path), fallback, why);
}

MgrRes& mgr_res() {
  static platform::ProcessInstance<MgrRes> instance("mgr_res", platform::Layer::Common);
  return *instance;
}
