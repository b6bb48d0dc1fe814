/*
 * Builds the variables for a sanitizer run as a list, and from that list a shell prefix. Without
 * WORDPIC_SANITIZED both come out empty.
 */
#include "support/window_run.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Returns the first match, or an empty path, on which the caller skips the preload. Its only call
// is under WORDPIC_SANITIZED, hence maybe_unused.
[[maybe_unused]] fs::path softwareGlDriver() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/lib", ec)) {  // whatever the multiarch
    const fs::path driver = entry.path() / "dri" / "swrast_dri.so";
    if (fs::exists(driver, ec)) return driver;
  }
  return {};
}

}  // namespace

std::vector<std::string> windowRunVariables() {
  std::vector<std::string> variables;
#ifdef WORDPIC_SANITIZED
  variables.push_back(std::string("LSAN_OPTIONS=suppressions=") + WORDPIC_SOURCE_DIR +
                      "/tests/lsan.supp");
  if (const fs::path driver = softwareGlDriver(); !driver.empty()) {
    // A preloaded library comes before the sanitizer's runtime, which must be told that is fine.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Keeps options already set, joined by a colon: "a=1" gives "a=1:verify_asan_link_order=0".
    std::string options = asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "";
    variables.push_back("ASAN_OPTIONS=" + options + "verify_asan_link_order=0");
    variables.push_back("LD_PRELOAD=" + driver.string());
  }
#endif
  return variables;
}

std::string windowRunEnvironment() {
  const auto variables = windowRunVariables();
  if (variables.empty()) return {};
  std::string prefix = "env";
  for (const auto& variable : variables) prefix += " '" + variable + "'";
  // The trailing space lets the command be appended directly.
  return prefix + " ";
}
