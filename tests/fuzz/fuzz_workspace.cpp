/*
 * Points the process-wide file, network, configuration, layout and engine instances at a private
 * folder tree for as long as a Workspace lives. The constructor saves the current folders, swaps
 * in the scratch ones and ends with fresh(), which the runners repeat before each input. Targets
 * then write their bytes into those folders, where the code under test looks for its files. The
 * destructor puts the saved folders back and deletes the tree.
 */
#include "fuzz/fuzz_workspace.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/cfg.h"
#include "common/mgr_tui.h"
#include "platform/backend/engine.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/net.h"

namespace fuzz {

namespace fs = std::filesystem;
using platform::Folder;

namespace {

void write(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  platform::Files::writePath(path, bytes);
}

void emptyFolder(const fs::path& folder) {
  // Failures are ignored rather than thrown. A folder that does not exist yet, as on the first
  // call, is no error and is simply created.
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
}

}  // namespace

fs::path Workspace::sampleGame() {
  return fs::path(WORDPIC_SOURCE_DIR) / "res";
}

Workspace::Workspace(std::string_view targetName) {
  // Headless: no window and no sound card, whatever the environment says.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The process id keeps parallel runs of one target apart: target json in process 41 gets
  // wordpic-fuzz-json-41.
  root_ = fs::temp_directory_path() /
          ("wordpic-fuzz-" + std::string(targetName) + "-" + std::to_string(::getpid()));
  res_ = root_ / "res";
  docs_ = root_ / "docs";
  caches_ = root_ / "caches";
  temporary_ = root_ / "tmp";
  auto& files = platform::files();
  // Read before the setters below run, since the destructor hands these values back.
  savedResources_ = files.resourceFolders();
  savedDocuments_ = files.folder(Folder::Documents);
  savedCaches_ = files.folder(Folder::Caches);
  savedTemporary_ = files.folder(Folder::Temporary);
  files.setResourceFolders({res_, sampleGame()});
  files.setFolder(Folder::Documents, docs_);
  files.setFolder(Folder::Caches, caches_);
  files.setFolder(Folder::Temporary, temporary_);
  fresh();
}

Workspace::~Workspace() {
  platform::net().cancelAll();
  mgr_tui().tuistoredResource.clear();
  cfg().loadFrom(Json::object(), "none");
  platform::device().use(platform::builtinProfiles().front());
  platform::startEngine(std::make_unique<platform::ManualClock>());
  auto& files = platform::files();
  files.setResourceFolders(savedResources_);
  files.setFolder(Folder::Documents, savedDocuments_);
  files.setFolder(Folder::Caches, savedCaches_);
  files.setFolder(Folder::Temporary, savedTemporary_);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void Workspace::fresh() {
  for (const fs::path& folder : {res_, docs_, caches_, temporary_}) emptyFolder(folder);
  platform::net().cancelAll();
  platform::net().setRequestFunction({});
  mgr_tui().tuistoredResource.clear();
  cfg().loadFrom(Json::object(), "none");
  platform::device().use(platform::builtinProfiles().front());
  platform::startEngine(std::make_unique<platform::ManualClock>());
}

void Workspace::configure(const Json& flat) {
  Json entries = Json::object();
  for (const auto& [name, value] : flat.items()) {
    Json entry = {{"type", value.is_boolean() ? "bool" : "string"}};
    // A boolean is stored as text: true gives type "bool" with default "true". Any other value
    // keeps its JSON type, so 7 gives type "string" with default 7.
    entry["default"] = value.is_boolean() ? Json(value.get<bool>() ? "true" : "false") : value;
    entries[name] = entry;
  }
  // fresh() empties the configuration again, so a target has to call this for every input.
  cfg().loadFrom(entries, platform::device().storeTarget());
}

void Workspace::writeRes(std::string_view name, std::string_view bytes) const {
  write(res_ / name, bytes);
}

void Workspace::writeDoc(std::string_view name, std::string_view bytes) const {
  write(docs_ / name, bytes);
}

void Workspace::writeCache(std::string_view name, std::string_view bytes) const {
  write(caches_ / name, bytes);
}

}  // namespace fuzz
