/*
 * Builds a shell command line around the binary, runs it through a pipe and collects its output
 * and exit code. SetUp must have made the test's folder first, because the script is written
 * there, the command changes into it, and state() later reads the dumped files from it.
 */
#include "support/binary_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/files.h"

namespace fs = std::filesystem;

BinaryRun runCommand(const std::string& command) {
  BinaryRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  // Reading to end of file comes first, so the child cannot block on a full pipe. A child ended by
  // a signal has no exit code and gives -1, as does a failed popen.
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void BinaryEnv::SetUp() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Parameterized tests have slashes in their names, which would otherwise make nested folders.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  dir = fs::temp_directory_path() / ("wordpic-binary-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  docs = dir / "docs";
  fs::create_directories(docs);
  fs::create_directories(dir / "caches");
}

void BinaryEnv::TearDown() {
  fs::remove_all(dir);
}

BinaryRun BinaryEnv::runFile(const fs::path& file) const {
  std::string folders;
  for (const auto& folder : resources) {
    const fs::path path =
        fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(WORDPIC_SOURCE_DIR) / folder;
    folders += " --res '" + path.string() + "'";
  }
  // Single quotes let options and paths hold blanks, but not a single quote. The launcher and
  // environment stay unquoted so that the shell splits them into words.
  for (const auto& option : options) folders += " '" + option + "'";
  // A run that hangs ends as a failure (exit 124) instead of holding the whole suite.
  const std::string command = "cd '" + dir.string() + "' && " + environment +
                              " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + launcher +
                              " timeout -k 5 300 '" + WORDPIC_BINARY + "'" + folders + " --docs '" +
                              docs.string() + "' --caches '" + (dir / "caches").string() +
                              "' --script '" + file.string() + "' 2>&1";
  return runCommand(command);
}

BinaryRun BinaryEnv::run(const std::string& script) const {
  const fs::path file = dir / "test.script";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // binary opens it.
  std::ofstream(file) << script;
  return runFile(file);
}

Json BinaryEnv::state(const std::string& name) const {
  const auto text = platform::Files::readPath(dir / name);
  if (!text) return nullptr;
  auto json = platform::parseJson(*text);
  return json ? *json : Json();
}
