// The scans of a JPEG file, counted by walking its markers without decoding anything. A
// progressive JPEG's decoder goes over the whole picture once per scan, so the scan count bounds
// the work of decoding as the pixel count bounds its memory; a file without its end marker was
// cut short.
#pragma once

#include <string_view>

namespace platform {

struct JpegScans {
  int scans = 0;          // start-of-scan markers met (counting stops past the cap)
  bool complete = false;  // the end-of-image marker was reached
};

// Walks the markers of JPEG bytes (after the start-of-image marker) up to the end-of-image
// marker, skipping each scan's entropy-coded data; stops once more than maxScans are met or the
// markers make no sense.
JpegScans readJpegScans(std::string_view bytes, int maxScans);

}  // namespace platform
