/*
 * Opens libcurl at run time and fills a table of function pointers from it. The loader returns
 * either a complete table or nothing with a reason, so callers need to test only the table pointer
 * and not its members. loadedOnce runs the loader on behalf of curlApi.
 */
#include "platform/curl_api.h"

#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace platform {

namespace {

std::optional<CurlApi> load(std::string& why) {
  const auto library = SharedLibrary::open("libcurl.so.4", &why);
  if (!library) return std::nullopt;
  CurlApi api;
  // Kept out of the table because it is called only here.
  decltype(&curl_global_init) globalInit = nullptr;
  // The chain stops at the first name that fails to bind.
  const bool bound = library->bind("curl_global_init", globalInit) &&
                     library->bind("curl_easy_init", api.easyInit) &&
                     library->bind("curl_easy_cleanup", api.easyCleanup) &&
                     library->bind("curl_easy_setopt", api.easySetopt) &&
                     library->bind("curl_easy_getinfo", api.easyGetinfo) &&
                     library->bind("curl_easy_strerror", api.easyStrerror) &&
                     library->bind("curl_multi_init", api.multiInit) &&
                     library->bind("curl_multi_cleanup", api.multiCleanup) &&
                     library->bind("curl_multi_add_handle", api.multiAddHandle) &&
                     library->bind("curl_multi_remove_handle", api.multiRemoveHandle) &&
                     library->bind("curl_multi_perform", api.multiPerform) &&
                     library->bind("curl_multi_poll", api.multiPoll) &&
                     library->bind("curl_multi_info_read", api.multiInfoRead) &&
                     library->bind("curl_slist_append", api.slistAppend) &&
                     library->bind("curl_slist_free_all", api.slistFreeAll);
  if (!bound) {
    // curl_multi_poll arrived in 7.66, which is why the message names that version.
    why = "libcurl.so.4 lacks a function this program needs (older than 7.66?)";
    return std::nullopt;
  }
  // Global initialisation has to come before any handle is made, so it happens before the table is
  // handed out.
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    why = "libcurl did not initialise";
    return std::nullopt;
  }
  return api;
}

}  // namespace

const CurlApi* curlApi() {
  return loadedOnce<CurlApi>("net: no network", load);
}

}  // namespace platform
