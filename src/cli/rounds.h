// `wordpic rounds --res DIR... [--docs DIR] [--from N] [--to M]`: prints, one JSON object a line,
// the round object each round number builds, so a studio can check its catalogue.
#pragma once

#include "cli/commands.h"

namespace cli {

inline constexpr std::string_view kRoundsUsage = "--res DIR... [--docs DIR] [--from N] [--to M]";

int runRounds(const Args& args);

}  // namespace cli
