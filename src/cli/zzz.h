// `wordpic zzz encode|decode IN OUT`: studios scramble their resource files into the "zzz" form
// (and read them back) with it.
#pragma once

#include "cli/commands.h"

namespace cli {

inline constexpr std::string_view kZzzUsage = "encode|decode IN OUT";

// Encodes IN into OUT ("zzz" and the scrambled bytes) or decodes it back. Exit code 0 done,
// 1 a file could not be read or written (or IN is not in the "zzz" form), 2 a bad command line.
int runZzz(const Args& args);

}  // namespace cli
