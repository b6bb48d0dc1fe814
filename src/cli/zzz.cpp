/*
 * Converts a whole file in memory between its plain and zzz forms. OUT is written only after the
 * arguments, the input and, for decoding, the marker have been checked, so a refused run does not
 * touch it.
 */
#include "cli/zzz.h"

#include <iostream>

#include "common/enc.h"
#include "platform/files.h"

namespace cli {

int runZzz(const Args& args) {
  if (args.size() != 3 || (args[0] != "encode" && args[0] != "decode")) {
    return usageError("zzz " + std::string(kZzzUsage));
  }
  const bool encoding = args[0] == "encode";
  const auto input = platform::Files::readPath(args[1]);
  if (!input) {
    std::cerr << "wordpic zzz: cannot read " << args[1] << "\n";
    return 1;
  }
  // Encoding has no matching check: it passes on whatever bytes it read.
  if (!encoding && !input->starts_with(Enc::kMarker)) {
    std::cerr << "wordpic zzz: " << args[1] << " is not in the zzz form (it does not begin with "
              << Enc::kMarker << ")\n";
    return 1;
  }
  const std::string output = encoding ? enc().toZzz(*input) : enc().fromZzz(*input);
  if (!platform::Files::writePath(args[2], output)) {
    std::cerr << "wordpic zzz: cannot write " << args[2] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace cli
