#include "cli/commands.h"

#include <iostream>

#include "app/app.h"
#include "cli/check.h"
#include "app/game_options.h"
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
void printHelp() {
  std::cout << "usage: wordpic " << kGameUsage << "\n";
  for (const auto& command : commands()) {
    std::cout << "       wordpic " << command.name << " " << command.usage << "\n";
  }
}
}  // namespace

int main(int argc, char** argv) {
  Args args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    printHelp();
    return 0;
  }
  if (!args.empty() && !args[0].starts_with("-")) {
    for (const auto& command : commands()) {
      if (command.name == args[0]) return command.run(Args(args.begin() + 1, args.end()));
    }
    std::cerr << "wordpic: unknown command " << args[0] << "\n";
    printHelp();
    return 2;
  }
  auto options = parseGameOptions(args);
  if (!options) return usageError(kGameUsage);
  if (!applyGameOptions(*options)) return 2;
  return runGame(*options);
}

}  // namespace cli
