// Message digests as lower-case hexadecimal text: MD5 names cached downloads,
// SHA-1 signs ad requests.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "d41d8cd98f00b204e9800998ecf8427e" for the empty text.
std::string md5Hex(std::string_view bytes);
// "da39a3ee5e6b4b0d3255bfef95601890afd80709" for the empty text.
std::string sha1Hex(std::string_view bytes);

}  // namespace platform
