// The entry point: a command line that names a tool goes to the tools (src/cli), any other plays
// the game (src/app). Only this file knows both. Either way the process then ends at once,
// without freeing what it holds (platform/process_end.h).
#include <string>
#include <vector>

#include "app/app.h"
#include "cli/commands.h"
#include "platform/process_end.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (cli::isToolLine(args)) platform::endProcess(cli::run(args, app::kGameUsage, app::gameHelp()));
  platform::endProcess(app::play(args));
}
