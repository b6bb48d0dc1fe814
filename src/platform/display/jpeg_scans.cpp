#include "platform/display/jpeg_scans.h"

#include <cstddef>

namespace platform {

namespace {

unsigned byteAt(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]);
}

// Markers that stand alone, without a length: restarts, TEM, start and end of image.
bool standsAlone(unsigned marker) {
  return (marker >= 0xD0 && marker <= 0xD9) || marker == 0x01;
}

// The offset of the next marker after entropy-coded data: an FF not followed by a stuffed 00
// or a restart marker.
std::size_t afterEntropyData(std::string_view b, std::size_t at) {
  while (at + 1 < b.size()) {
    if (byteAt(b, at) == 0xFF) {
      const unsigned next = byteAt(b, at + 1);
      if (next != 0x00 && (next < 0xD0 || next > 0xD7)) return at;
    }
    ++at;
  }
  return b.size();
}

}  // namespace

JpegScans readJpegScans(std::string_view b, int maxScans) {
  JpegScans found;
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 1 < b.size()) {
    if (byteAt(b, at) != 0xFF) return found;  // not a marker: damaged
    const unsigned marker = byteAt(b, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD9) {
      found.complete = true;
      return found;
    }
    if (standsAlone(marker)) {
      at += 2;
      continue;
    }
    if (at + 3 >= b.size()) return found;
    const std::size_t length = (byteAt(b, at + 2) << 8) | byteAt(b, at + 3);
    if (length < 2) return found;
    at += 2 + length;
    if (marker == 0xDA) {
      if (++found.scans > maxScans) return found;
      at = afterEntropyData(b, at);
    }
  }
  return found;
}

}  // namespace platform
