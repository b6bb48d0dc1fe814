// A script through the line parser and the script runner, driving the sample game from its main
// menu with the platform's commands and the game's own (setting, solve). Waits are held under ten seconds and written files go to the scratch
// folder, so that an input costs milliseconds and touches nothing outside it.
#include <sstream>

#include "app/game_script_commands.h"
#include "app/startup.h"
#include "fuzz/fuzz_target.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"
#include "platform/testing/script.h"

namespace {

using platform::Driver;
using platform::Outcome;
using platform::ScriptCommand;
using platform::ScriptLine;

constexpr std::string_view kLongWait = "fuzz: long waits are left out";

// The platform's commands, with waits held short and files written into `folder`.
platform::ScriptCommands fuzzCommands(const std::filesystem::path& folder) {
  platform::ScriptCommands table;
  const ScriptCommand wait = *table.find("wait");
  table.add("wait", {wait.usage, [wait](Driver& d, const ScriptLine& line) {
                       if (line.args.size() == 1 && line.args[0].size() > 4) {
                         return Outcome::fail(std::string(kLongWait));
                       }
                       return wait.run(d, line);
                     }});
  for (const char* name : {"dump", "screenshot"}) {
    const ScriptCommand write = *table.find(name);
    table.add(name, {write.usage, [write, folder](Driver& d, const ScriptLine& line) {
                       ScriptLine inFolder = line;
                       for (auto& arg : inFolder.args) {
                         arg = (folder / (arg.ends_with(".jpg") ? "out.jpg" : "out.png")).string();
                       }
                       return write.run(d, inFolder);
                     }});
  }
  return table;
}

void checkLines(std::string_view text) {
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const auto line = platform::parseScriptLine(text.substr(0, end), ++number);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line) continue;
    fuzz::require(!line->command.empty(), "a parsed line has a command");
    for (const auto& arg : line->args) {
      fuzz::require(!arg.empty() && arg.find_first_of(" \t") == std::string::npos,
                    "a word holds no blank");
      fuzz::require(line->rest.find(arg) != std::string::npos, "every word is part of the rest");
    }
  }
}

}  // namespace

WORDPIC_FUZZ_TARGET(script) {
  checkLines(bytes);
  Driver driver;
  fuzz::require(startup().run(), "the sample game starts");
  platform::ScriptCommands commands = fuzzCommands(ws.temporary());
  app::addGameScriptCommands(commands);
  std::ostringstream errors;
  const int result = platform::runScript(driver, bytes, "fuzz.script", errors, commands);
  fuzz::require((result == 0) == errors.str().empty(), "a failed script says why");
}
