/*
 * Reads a script line by line, splits each line into a command and its words, looks the command up
 * in a table and runs its handler on the driver. Handlers check their own arguments and answer
 * with an Outcome. The first failure ends the run, so a step is reached only when the ones before
 * it worked. The table fills itself with the platform, ad and social commands when it is built,
 * and further ones can be added by name.
 */
#include "platform/testing/script.h"

#include <charconv>
#include <exception>
#include <limits>
#include <ostream>

#include "platform/compat.h"
#include "platform/files.h"
#include "platform/process_state.h"
#include "platform/services/ads_script.h"
#include "platform/services/social_script.h"

namespace platform {

namespace {

// The whole text has to be the number: "12" gives 12, while "12ms" leaves characters over and
// gives nothing. So do an empty text, a leading "+", which from_chars does not accept, and a value
// beyond 64 bits.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The longest wait a script may ask for: a day of frames. More would keep the script running
// for hours; a longer absence is what `background` is for.
constexpr std::int64_t kMaxWaitMs = 24LL * 60 * 60 * 1000;

std::optional<double> number(std::string_view text) {
  return platform::parseNumber(text);
}

// The part of a line before its comment.
std::string_view withoutComment(std::string_view text) {
  // Quotes only decide whether a "#" counts; they stay in the text. In `type "a # b" # note` the
  // first "#" is kept and the second starts the comment. In `tap a#b` no blank comes before it, so
  // it belongs to the id.
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    const bool afterBlank = i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t';
    if (text[i] == '#' && !quoted && afterBlank) return text.substr(0, i);
  }
  return text;
}

// The carriage return is trimmed as well, so a script with Windows line ends does not carry one on
// its last word.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Handlers that index args check the number of words first, since args holds just what the line
// had. Words are split at blanks and keep their quotes, so an id or a file name containing a blank
// cannot be passed.
void addPlatformCommands(ScriptCommands& table) {
  table.add("wait",
            {"wait MS", [](Driver& d, const ScriptLine& l) {
               auto ms = l.args.size() == 1 ? wholeNumber(l.args[0]) : std::nullopt;
               // The short-circuit keeps *ms from being read when there is no number. The upper
               // limit is 86,400,000.
               if (!ms || *ms < 0 || *ms > kMaxWaitMs) {
                 return Outcome::fail("usage: wait MS (0 to " + std::to_string(kMaxWaitMs) + ")");
               }
               return d.wait(*ms);
             }});
  table.add("tap", {"tap ID", [](Driver& d, const ScriptLine& l) {
                      if (l.args.size() != 1) return Outcome::fail("usage: tap ID");
                      return d.tap(l.args[0]);
                    }});
  table.add("touch", {"touch X Y PHASE", [](Driver& d, const ScriptLine& l) {
                        if (l.args.size() != 3) return Outcome::fail("usage: touch X Y PHASE");
                        auto x = number(l.args[0]);
                        auto y = number(l.args[1]);
                        auto phase = touchPhaseFromName(l.args[2]);
                        if (!x || !y) return Outcome::fail("X and Y must be numbers");
                        if (!phase) {
                          return Outcome::fail("PHASE must be began, moved, ended or cancelled");
                        }
                        return d.touch({*x, *y}, *phase);
                      }});
  // Uses rest instead of args, so `type a  b` keeps both blanks. Quotes are typed too, and `type`
  // alone passes an empty text.
  table.add("type", {"type TEXT", [](Driver& d, const ScriptLine& l) { return d.type(l.rest); }});
  table.add("key", {"key NAME", [](Driver& d, const ScriptLine& l) {
                      if (l.args.size() != 1) return Outcome::fail("usage: key NAME");
                      return d.key(l.args[0]);
                    }});
  table.add("pad", {"pad attach|detach|BUTTON", [](Driver& d, const ScriptLine& l) {
                      if (l.args.size() != 1)
                        return Outcome::fail("usage: pad attach|detach|BUTTON");
                      return d.pad(l.args[0]);
                    }});
  table.add("alert", {"alert N", [](Driver& d, const ScriptLine& l) {
                        auto n = l.args.size() == 1 ? wholeNumber(l.args[0]) : std::nullopt;
                        using Limits = std::numeric_limits<int>;
                        // Compared in 64 bits before the cast, so a huge number cannot wrap round
                        // to a button that exists. Whether the alert has that button is for
                        // answerAlert to say.
                        if (!n || *n < Limits::min() || *n > Limits::max()) {
                          return Outcome::fail("usage: alert N (the button, from 1)");
                        }
                        return d.answerAlert(static_cast<int>(*n));
                      }});
  table.add("background", {"background SECONDS", [](Driver& d, const ScriptLine& l) {
                             auto s = l.args.size() == 1 ? wholeNumber(l.args[0]) : std::nullopt;
                             // Only the form is checked here; negative and overlong times are
                             // refused by Driver::background.
                             if (!s) return Outcome::fail("usage: background SECONDS");
                             return d.background(*s);
                           }});
  table.add("dump", {"dump FILE", [](Driver& d, const ScriptLine& l) {
                       if (l.args.size() != 1) return Outcome::fail("usage: dump FILE");
                       return d.dump(l.args[0]);
                     }});
  table.add("screenshot", {"screenshot FILE", [](Driver& d, const ScriptLine& l) {
                             if (l.args.size() != 1) return Outcome::fail("usage: screenshot FILE");
                             return d.screenshot(l.args[0]);
                           }});
}

// A handler that throws fails its step (with the line's number) instead of ending the program.
Outcome runStep(const ScriptCommand& command, Driver& driver, const ScriptLine& line) {
  try {
    return command.run(driver, line);
  } catch (const std::exception& error) {
    return Outcome::fail(std::string("failed: ") + error.what());
  }
}

}  // namespace

// Order matters if names collide: a later command replaces an earlier one.
ScriptCommands::ScriptCommands() {
  addPlatformCommands(*this);
  addAdScriptCommands(*this);
  addSocialScriptCommands(*this);
}

void ScriptCommands::add(std::string name, ScriptCommand command) {
  commands_[std::move(name)] = std::move(command);
}

// The pointer stays good while other commands are added, because a std::map does not move its
// entries. Replacing the same command changes what it points to.
const ScriptCommand* ScriptCommands::find(std::string_view name) const {
  auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : &found->second;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> ScriptCommands::names() const {
  std::vector<std::string> names;
  for (const auto& [name, command] : commands_) names.push_back(name);
  return names;
}

ScriptCommands& scriptCommands() {
  static ProcessInstance<ScriptCommands> instance("scriptCommands");
  return *instance;
}

// `touch 10 20 began # go` gives the command "touch", the rest "10 20 began" and three args. A
// command alone leaves both rest and args empty.
std::optional<ScriptLine> parseScriptLine(std::string_view text, int number) {
  const std::string_view content = trim(withoutComment(text));
  if (content.empty()) return std::nullopt;
  ScriptLine line;
  line.number = number;
  const auto commandEnd = content.find_first_of(" \t");
  line.command = std::string(content.substr(0, commandEnd));
  if (commandEnd == std::string_view::npos) return line;
  line.rest = std::string(trim(content.substr(commandEnd)));
  std::string_view words = line.rest;
  // Trimming before each word means a run of blanks yields no empty args. `words` is a view into
  // line.rest, which must therefore stay unchanged during the loop.
  while (!(words = trim(words)).empty()) {
    const auto end = words.find_first_of(" \t");
    line.args.emplace_back(words.substr(0, end));
    if (end == std::string_view::npos) break;
    words.remove_prefix(end);
  }
  return line;
}

int runScript(Driver& driver, std::string_view text, std::string_view scriptName,
              std::ostream& errors, const ScriptCommands& commands) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    // Without a line break `end` is npos: substr then takes all that is left, and emptying the
    // text ends the loop. A final line break adds no extra line.
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const auto line = parseScriptLine(raw, number);
    // Skipped lines have been counted already, so the number in an error matches the file.
    if (!line) continue;
    const ScriptCommand* command = commands.find(line->command);
    Outcome outcome = command ? runStep(*command, driver, *line)
                              : Outcome::fail("unknown command \"" + line->command + "\"");
    if (!outcome.ok()) {
      errors << scriptName << ":" << number << ": " << line->command << ": " << outcome.error
             << "\n";
      return 1;
    }
  }
  return 0;
}

// The file is read whole before the first step runs. Its path serves as the name in front of
// errors.
int runScriptFile(Driver& driver, const std::filesystem::path& file, std::ostream& errors) {
  auto text = Files::readPath(file);
  if (!text) {
    errors << file.string() << ": cannot read the script\n";
    return 1;
  }
  return runScript(driver, *text, file.string(), errors);
}

}  // namespace platform
