/*
 * Wraps the dynamic loader: a handle comes either from loading a library or from asking for one
 * already in the process, and bind then looks up functions through it by name.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <iostream>

namespace platform {

std::optional<SharedLibrary> SharedLibrary::open(const char* fileName, std::string* why) {
  // RTLD_LOCAL: its symbols serve only the functions we bind, never other libraries' lookups.
  void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (why != nullptr) {
      // dlerror gives null when no error is pending, and a std::string must not be assigned null,
      // hence the fallback text.
      const char* error = ::dlerror();
      *why = error != nullptr ? error : "cannot be loaded";
    }
    return std::nullopt;
  }
  return SharedLibrary(handle);
}

std::optional<SharedLibrary> SharedLibrary::alreadyLoaded(const char* fileName) {
  void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (handle == nullptr) return std::nullopt;
  return SharedLibrary(handle);
}

void* SharedLibrary::symbol(const char* name) const {
  return ::dlsym(handle_, name);
}

void sayUnavailable(std::string_view what, const std::string& why) {
  std::cerr << what << " (" << why << ")\n";
}

}  // namespace platform
