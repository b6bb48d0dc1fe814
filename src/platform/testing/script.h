// Scripts: the driver's steps as text, one command a line, so that anyone can drive the real
// binary (`wordpic --script FILE`). "#" starts a comment (at the start of a line, or after a
// blank outside double quotes); blank lines are skipped. An unknown command or a failed step
// stops the script with the line's number and why.
//
//   wait MS              advance the clock by MS, running frames at 30 fps
//   tap ID               press and release the top-most visible element with that id
//   touch X Y PHASE      a raw touch in content coordinates (began, moved, ended, cancelled)
//   type TEXT            type into the focused text field (the rest of the line)
//   key NAME             press a physical key by its SDL name (A, Backspace, Escape, Return, F11)
//   alert N              answer the open native alert with button N (1-based)
//   background SECONDS   suspend, let SECONDS of wall clock pass, resume
//   dump FILE            write the state as JSON
//   screenshot FILE      write the current frame as PNG
//   ads ...              script the ad service's answers (services/ads_script.h)
//   facebook, twitter, instagram ...   the social services' answers (services/social_script.h)
//
// The game adds its own commands (setting, solve: app/game_script_commands.h) to the same table.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/driver.h"

namespace platform {

// One line of a script, split into its command and its words; `rest` is everything after the
// command, as written (for texts and JSON values).
struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
  std::string rest;
};

struct ScriptCommand {
  std::string usage;  // "tap ID"
  std::function<Outcome(Driver& driver, const ScriptLine& line)> run;
};

class ScriptCommands {
 public:
  // The table with the platform's commands.
  ScriptCommands();
  // Adds or replaces a command.
  void add(std::string name, ScriptCommand command);
  const ScriptCommand* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ScriptCommand, std::less<>> commands_;
};

// The process-wide table the binary's scripts run with.
ScriptCommands& scriptCommands();

// Splits a line into its words and drops its comment; nothing for a blank or comment line.
std::optional<ScriptLine> parseScriptLine(std::string_view text, int number);

// Runs a script's text. Gives 0 when every step worked; otherwise prints
// "NAME:LINE: why" to `errors` and gives 1.
int runScript(Driver& driver, std::string_view text, std::string_view scriptName,
              std::ostream& errors, const ScriptCommands& commands = scriptCommands());
// Reads and runs a script file (1 with a message when it cannot be read).
int runScriptFile(Driver& driver, const std::filesystem::path& file, std::ostream& errors);

}  // namespace platform
