// How much of a picture its subject spans, for the content warnings of `wordpic check`: the
// subject is where the picture has drawn detail (neighbouring pixels that differ clearly), so a
// smooth backdrop, a soft shadow or a transparent margin count as empty.
#pragma once

#include "cli/check_report.h"

namespace platform {
class Bitmap;
}

namespace cli {

// The picture's size and the share of its width and height from its first to its last column
// and row with detail (no digest).
PictureSize measured(const platform::Bitmap& picture);

}  // namespace cli
