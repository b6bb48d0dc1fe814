/*
 * Gives a test its own directory tree and a known starting state. SetUp builds the tree, points
 * the platform's file layer at it, takes the first built-in device profile and loads an empty
 * configuration; TearDown deletes the tree. The write and read helpers use direct paths into those
 * folders, so a test can plant or inspect files without going through the code it tests.
 */
#include "common/common_env.h"

#include <unistd.h>

#include "common/cfg.h"
#include "platform/device.h"
#include "platform/files.h"

namespace fs = std::filesystem;
using platform::Folder;

void CommonEnv::SetUp() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Names of parameterized tests contain '/', which would turn one folder name into nested ones.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  root = fs::temp_directory_path() / ("wordpic-" + name + "-" + std::to_string(::getpid()));
  // Clears what an aborted run with the same process id may have left.
  fs::remove_all(root);
  res = root / "res";
  docs = root / "docs";
  fs::create_directories(res);
  fs::create_directories(docs);
  auto& files = platform::files();
  files.setResourceFolders({res});
  files.setFolder(Folder::Documents, docs);
  // The desktop profile as built in, whatever the locale of the machine running the tests.
  platform::device().use(platform::builtinProfiles().front());
  cfg().loadFrom(Json::object(), "none");
}

void CommonEnv::TearDown() {
  fs::remove_all(root);
}

void CommonEnv::writeRes(std::string_view name, std::string_view bytes) const {
  // Makes subfolders first, so "dat/levels.jsn" works in an empty tree.
  fs::create_directories((res / name).parent_path());
  ASSERT_TRUE(platform::Files::writePath(res / name, bytes)) << name;
}

void CommonEnv::writeDoc(std::string_view name, std::string_view bytes) const {
  fs::create_directories((docs / name).parent_path());
  ASSERT_TRUE(platform::Files::writePath(docs / name, bytes)) << name;
}

std::optional<std::string> CommonEnv::readDoc(std::string_view name) const {
  return platform::Files::readPath(docs / name);
}

Json CommonEnv::cfgEntries(const Json& flat) {
  Json entries = Json::object();
  for (const auto& [name, value] : flat.items()) {
    Json entry = Json::object();
    // Booleans are stored as text, true as "true"; other values keep their JSON type.
    if (value.is_boolean()) {
      entry["type"] = "bool";
      entry["default"] = value.get<bool>() ? "true" : "false";
    } else {
      entry["type"] = "string";
      entry["default"] = value;
    }
    for (const char* target : {"apple", "google", "amazon"}) entry[target] = "";
    entries[name] = entry;
  }
  return entries;
}

void CommonEnv::configure(const Json& flat) {
  cfg().loadFrom(cfgEntries(flat), platform::device().storeTarget());
}

void CommonEnv::logErrorsToFile() {
  cfg().set("errorlog", true);
  cfg().set("errorprint", false);
}

std::vector<std::string> CommonEnv::errorLines() const {
  std::vector<std::string> lines;
  const auto text = platform::Files::readPath(docs / "error.log");
  if (!text) return lines;
  std::size_t start = 0;
  // "a\r\nb" gives "a" and "b"; "a\r\n" gives just "a", because start then equals the size and the
  // loop ends.
  while (start < text->size()) {
    const std::size_t end = text->find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text->substr(start));
      break;
    }
    lines.push_back(text->substr(start, end - start));
    start = end + 2;
  }
  return lines;
}
