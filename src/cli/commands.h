// The command line: `wordpic [options]` plays; `wordpic NAME ...` runs a studio tool.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

// A studio tool reached as `wordpic NAME ARGS...`. run gives the process exit code
// (0 fine, 1 a problem found, 2 a bad command line).
struct Command {
  std::string_view name;
  std::string_view usage;  // one line, shown on a bad command line
  int (*run)(const Args& args);
};

// Every tool, one entry each.
const std::vector<Command>& commands();

// Prints "usage: wordpic <usage>" to stderr and gives 2.
int usageError(const Command& command);
int usageError(std::string_view usage);

// The whole program: dispatches to a tool or plays.
int main(int argc, char** argv);

}  // namespace cli
