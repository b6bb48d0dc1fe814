// `wordpic check RES...`: validates a resource folder the way a studio needs before shipping.
// Several folders form one resource path, searched in order (a variant in front of the default
// game: `wordpic check variants/riddle res`). Prints one line per problem, naming the file;
// exit code 1 when there is any, else 0 and a one-line summary.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace cli {

inline constexpr std::string_view kCheckUsage = "RES [RES...]";

int runCheck(const Args& args);

// The problems of a resource path, one line each; `summary` gets the one-line summary.
std::vector<std::string> checkResourceFolders(const std::vector<std::filesystem::path>& folders,
                                              std::string* summary = nullptr);

}  // namespace cli
