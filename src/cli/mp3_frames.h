// A look at an MP3 file's structure without decoding it: the ID3v2 tag is skipped and the MPEG
// audio frames are followed from one header to the next, so a file that only starts like an MP3
// (an ID3 header and then anything) is told apart from one a player can play.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// True when, after any ID3v2 tags, the bytes are a chain of at least two MPEG audio frames up to
// the end (a trailing ID3v1 or APE tag and a last frame cut short are allowed). Otherwise false,
// with the reason in `why`.
bool holdsMp3Frames(std::string_view bytes, std::string* why = nullptr);

}  // namespace cli
