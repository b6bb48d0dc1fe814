// A fixture for tests of the framework and everything above it: on top of the process reset every
// test begins from (tests/support/process_reset.cpp), a fresh resource folder and documents folder
// per test and the configuration empty.
// Tests write the files they need, then load the managers they test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

class CommonEnv : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file below the resource folder ("dat/levels.jsn") or the documents folder.
  void writeRes(std::string_view name, std::string_view bytes) const;
  void writeDoc(std::string_view name, std::string_view bytes) const;
  std::optional<std::string> readDoc(std::string_view name) const;

  // Resolves a flat configuration, {"debug": true, "lang": "fr"}, as if a file held it for every
  // store target (booleans become "bool" entries).
  static void configure(const Json& flat);
  // The entries of such a flat configuration, as they would stand in cfgex.jsn.
  static Json cfgEntries(const Json& flat);
  // Switches error lines to the error log file (and nothing to the console).
  static void logErrorsToFile();
  // The lines of the error log (CR LF removed), empty when there is none.
  std::vector<std::string> errorLines() const;

  std::filesystem::path root;
  std::filesystem::path res;
  std::filesystem::path docs;
};
