#include <emscripten.h>

#include "platform/services/url_viewer.h"

extern "C" int wordpic_open_url(const char* url);  // library.js

namespace platform {

// A new tab: the page of the game stays as it is.
bool launchUrlViewer(const std::string& url) {
  return wordpic_open_url(url.c_str()) != 0;
}

}  // namespace platform
