// Which language build the game runs as: the configuration's `lang` "arabic" makes the
// right-to-left Arabic build (mirrored grid, ordinal level words, drawn right-aligned texts).
#pragma once

#include "common/cfg.h"

inline bool isArabicBuild() {
  return cfg().text("lang") == "arabic";
}
