// Opening an address outside the game: the desktop's browser (or mail program) through xdg-open.
// The address is handed over as one argument of a process started with posix_spawn, never through
// a shell, so no address can ever become a command. Every address asked for is recorded under
// "urls"; on a manual clock (tests, headless scripts) it is only recorded.
#pragma once

#include <string_view>

namespace platform {

// True when the text starts with a URL scheme ("https:", "mailto:", "market:") and holds no
// control characters: the only texts that reach the launcher.
bool isOpenableUrl(std::string_view url);

// True for an address that came from the network and may be opened: an openable address whose
// scheme (in any case) is http, https or a store's own (itms-apps, itms-appss, market, amzn),
// followed by "//". Anything else from outside (file:, javascript:, a custom handler) could
// start a program the player never meant to run.
bool isNetworkOpenableUrl(std::string_view url);

// Opens the address; true when it was handed to the launcher (or only recorded). Addresses that
// are not openable are refused, recorded with "opened" false.
bool openUrl(std::string_view url);

}  // namespace platform
