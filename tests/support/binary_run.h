// Running the real wordpic binary from a test: headless, with the shipped sample game (or a
// variant of it in front), ended when it runs for more than five minutes, a fresh
// folder per test that holds the documents and caches and in which the script runs, so that the
// files a script dumps land there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/json.h"

struct BinaryRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command and gives its exit code with its output.
BinaryRun runCommand(const std::string& command);

class BinaryEnv : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the binary headless on a script file, from the test's folder.
  BinaryRun runFile(const std::filesystem::path& file) const;
  // Writes the script into the test's folder and runs it.
  BinaryRun run(const std::string& script) const;
  // A JSON file the script wrote into the test's folder; null when there is none or it is no JSON.
  Json state(const std::string& name) const;

  std::filesystem::path dir;
  // The documents folder the binary is given (dir/docs unless a test points it elsewhere).
  std::filesystem::path docs;
  // Put in front of the binary's command line (a test's own setpriv, say); empty for none.
  std::string launcher;
  // The resource folders, below the source tree (or absolute), first one first: a variant goes in
  // front of the shipped game as {"variants/zoom", "res"}.
  std::vector<std::string> resources = {"res"};
  // Further options of the binary, as {"--device", "kindle"}.
  std::vector<std::string> options;
  // Variables set for the run ("TMPDIR=/x"), blank-separated.
  std::string environment;
};
