// Options of `wordpic` when it plays (as opposed to running a tool).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// The command line after the program's name.
using Args = std::vector<std::string>;

struct GameOptions {
  std::vector<std::filesystem::path> resourceFolders;  // --res, repeatable, first match wins
  std::optional<std::filesystem::path> documents;      // --docs
  std::optional<std::filesystem::path> caches;         // --caches
  std::string deviceProfile = "desktop";               // --device
  bool headless = false;                               // --headless (default with --script)
  std::optional<std::filesystem::path> script;         // --script FILE
  // --config NAME=VALUE, repeatable: a configuration value for this run, over the file's (how
  // tests and QA runs point the game at their own local servers).
  std::vector<std::pair<std::string, std::string>> configValues;
};

inline constexpr std::string_view kGameUsage =
    "[--res DIR]... [--docs DIR] [--caches DIR] [--device PROFILE] [--window | --headless] "
    "[--script FILE] [--config NAME=VALUE]...";

// Parses the playing options; nothing (after a message on stderr) when they are wrong.
std::optional<GameOptions> parseGameOptions(const Args& args);

// The sample game an installed binary came with (share/wordpic/res beside its bin/), if there.
std::optional<std::filesystem::path> installedGame();

// Points the platform's folders and device at what the options say (without --res, the
// installed game, else the folder "res" where the game was started) and hands the configuration
// values to the configuration, for when it is read. False with a message on stderr when a
// profile is unknown.
bool applyGameOptions(const GameOptions& options);

}  // namespace app
