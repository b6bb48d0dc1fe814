// `wordpic show LAYOUT --res DIR --out FILE.png [--outline] [--size WxH]`: renders one layout file
// headless at the content size (640 x 1136 unless --size), one content unit to one pixel, so a
// studio can look at its layouts without playing to them. --res may be given several times (a
// variant folder in front of the default game): the first folder that has a file wins. --outline
// draws every element's box with its id. A layout that cannot be read prints why and exits 1; the
// error lines about nodes that were left out go to the console.
#pragma once

#include "cli/commands.h"

namespace cli {

inline constexpr std::string_view kShowUsage =
    "LAYOUT --res DIR --out FILE.png [--outline] [--size WxH]";

int runShow(const Args& args);

}  // namespace cli
