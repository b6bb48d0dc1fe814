// The scratch world a fuzz target runs in: resource, documents, caches and temporary folders of
// its own under the system's temporary folder, with the shipped sample game behind the scratch
// resource folder (so a fuzzed file can name real pictures, fonts and layouts), a desktop device,
// an empty configuration and a fresh engine run on a manual clock. What it changes it puts back
// when it ends, so the test binary can replay inputs among its other tests.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace fuzz {

class Workspace {
 public:
  explicit Workspace(std::string_view targetName);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // Before each input: empties the scratch folders and starts every process-wide instance a
  // target touches afresh, so that no input depends on the ones before it.
  void fresh();

  // Writes a file below the scratch resource folder ("dat/levels.jsn"), documents or caches.
  void writeRes(std::string_view name, std::string_view bytes) const;
  void writeDoc(std::string_view name, std::string_view bytes) const;
  void writeCache(std::string_view name, std::string_view bytes) const;

  // Resolves a flat configuration, {"enabledUpdateCheck": true, "ver": "1.2"}, as if
  // dat/cfgex.jsn held it for every store target (booleans become "bool" entries).
  static void configure(const Json& flat);

  const std::filesystem::path& res() const { return res_; }
  const std::filesystem::path& docs() const { return docs_; }
  const std::filesystem::path& caches() const { return caches_; }
  const std::filesystem::path& temporary() const { return temporary_; }
  // The shipped sample game (res/ of the source tree).
  static std::filesystem::path sampleGame();

 private:
  std::filesystem::path root_;
  std::filesystem::path res_, docs_, caches_, temporary_;
  std::vector<std::filesystem::path> savedResources_;
  std::filesystem::path savedDocuments_, savedCaches_, savedTemporary_;
};

}  // namespace fuzz
