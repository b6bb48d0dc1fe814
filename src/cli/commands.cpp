/*
 * Maps the first word of a command line to a studio tool and runs it. The same table drives both
 * dispatch and the help text, so a tool added there appears in both. isToolLine() decides whether
 * a line belongs here, and run() then handles version and help before it looks for a tool name.
 */
#include "cli/commands.h"

#include <iostream>

#include "cli/check.h"
#include "cli/rounds.h"
#include "cli/show.h"
#include "cli/zzz.h"

namespace cli {

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"check", kCheckUsage, runCheck},
      {"rounds", kRoundsUsage, runRounds},
      {"show", kShowUsage, runShow},
      {"zzz", kZzzUsage, runZzz},
  };
  return table;
}

int usageError(std::string_view usage) {
  std::cerr << "usage: wordpic " << usage << "\n";
  return 2;
}

int usageError(const Command& command) {
  return usageError(std::string(command.name) + " " + std::string(command.usage));
}

namespace {
bool asksForHelp(const std::string& word) {
  return word == "--help" || word == "-h" || word == "help";
}

bool asksForVersion(const std::string& word) {
  return word == "--version" || word == "-V";
}

void printHelp(std::string_view gameUsage, std::string_view gameHelp) {
  std::cout << "usage: wordpic " << gameUsage << "\n";
  for (const auto& command : commands()) {
    std::cout << "       wordpic " << command.name << " " << command.usage << "\n";
  }
  std::cout << "       wordpic --version\n" << gameHelp;
}
}  // namespace

bool isToolLine(const Args& args) {
  // An empty line or another option, such as "-x", is not for the tools. An unknown plain word is,
  // so that run() can reject it.
  return !args.empty() &&
         (asksForHelp(args[0]) || asksForVersion(args[0]) || !args[0].starts_with("-"));
}

int run(const Args& args, std::string_view gameUsage, std::string_view gameHelp) {
  if (!args.empty() && asksForVersion(args[0])) {
    std::cout << "wordpic " << WORDPIC_VERSION << "\n";
    return 0;
  }
  if (args.empty() || asksForHelp(args[0])) {
    printHelp(gameUsage, gameHelp);
    return 0;
  }
  for (const auto& command : commands()) {
    // The tool receives only the words after its own name, and its result becomes the exit code.
    if (command.name == args[0]) return command.run(Args(args.begin() + 1, args.end()));
  }
  std::cerr << "wordpic: unknown command " << args[0] << "\n";
  printHelp(gameUsage, gameHelp);
  return 2;
}

}  // namespace cli
