// The studio tools: `wordpic NAME ...` runs one, `wordpic help` lists them. Playing is not ours:
// `wordpic [options]` goes to src/app (see src/main.cpp).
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

// Whether a command line is for the tools: its first word is no option (a tool's name, "help" or
// an unknown word), asks for help or for the version.
bool isToolLine(const Args& args);

// Runs the tool the line names, prints the version ("wordpic 1.0.0"), or prints the help: the
// playing line `gameUsage`, the tools, then `gameHelp` (what playing offers: script commands,
// device profiles). Gives the process exit code; an unknown name is 2.
int run(const Args& args, std::string_view gameUsage, std::string_view gameHelp = {});

}  // namespace cli
