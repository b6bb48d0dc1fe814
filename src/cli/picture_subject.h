// How much of a picture its subject spans, for the content warnings of `wordpic check`: the
// subject is where the picture has drawn detail (neighbouring pixels that differ clearly), so a
// smooth backdrop, a soft shadow or a transparent margin count as empty.
#pragma once

#include <SDL.h>

#include "cli/check_report.h"

namespace cli {

// The picture's size and the share of its width and height from its first to its last column
// and row with detail. Any pixel format: the decoder's own RGB or RGBA bytes are
// read as they are, anything else (a palette, a colour key) as the ARGB pixels it converts to.
PictureSize measured(SDL_Surface& pixels);

}  // namespace cli
