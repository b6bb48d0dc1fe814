// What shows an address outside the game: the desktop's xdg-open (url_viewer.cpp), a new tab in
// the browser build (web/browser_url_viewer.cpp). Only addresses openUrl has checked get here.
#pragma once

#include <string>

namespace platform {

// Hands the address to the viewer; false when it could not be started.
bool launchUrlViewer(const std::string& url);

}  // namespace platform
