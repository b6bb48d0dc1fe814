// `wordpic check RES...`: validates a resource folder the way a studio needs before shipping.
// Several folders form one resource path, searched in order (a variant in front of the default
// game: `wordpic check variants/riddle res`). Prints one line per problem, naming the file;
// exit code 1 when there is any, else 0 and a one-line summary. Content warnings (rounds that
// work but play poorly) follow the problems, one line each, and do not change the exit code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace cli {

inline constexpr std::string_view kCheckUsage = "RES [RES...]";

int runCheck(const Args& args);

// The problems of a resource path, one line each; `summary` gets the one-line summary and
// `warnings` the content warnings, one line each.
std::vector<std::string> checkResourceFolders(const std::vector<std::filesystem::path>& folders,
                                              std::string* summary = nullptr,
                                              std::vector<std::string>* warnings = nullptr);

}  // namespace cli
