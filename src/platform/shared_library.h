// A shared library opened while the program runs (dlopen) instead of at its start. Parts that a
// run may never use (the network, sound) load their libraries on first use: libcurl and
// SDL_mixer bring some forty further libraries between them, and loading those at every start
// costs more than everything else before the first frame.
//
// A library once opened stays loaded until the process ends: objects it made (curl handles,
// mixer chunks) may be freed by static destructors that run after any owner of ours would have
// closed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SharedLibrary {
 public:
  // Opens a library by its file name ("libcurl.so.4"); nothing when it cannot be loaded, with
  // the loader's reason in `why` when given.
  static std::optional<SharedLibrary> open(const char* fileName, std::string* why = nullptr);
  // The library by that file name when something (SDL, say) has loaded it already; nothing
  // otherwise, and it is not loaded then.
  static std::optional<SharedLibrary> alreadyLoaded(const char* fileName);

  // Points `function` at the library's symbol `name`; false (and `function` null) when the
  // library has no such symbol.
  template <class Function>
  bool bind(const char* name, Function*& function) const {
    function = reinterpret_cast<Function*>(symbol(name));
    return function != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* symbol(const char* name) const;

  void* handle_;  // never closed: see above
};

// Says on stderr why an optional library is not there: "<what> (<why>)".
void sayUnavailable(std::string_view what, const std::string& why);

// The table of an optional library's functions, made by `load` at the first call and kept for
// the process; nothing when `load` could not (its reason is said once, after `what`).
template <class Api>
const Api* loadedOnce(std::string_view what, std::optional<Api> (*load)(std::string& why)) {
  static const std::optional<Api> api = [&] {
    std::string why;
    std::optional<Api> loaded = load(why);
    if (!loaded) sayUnavailable(what, why);
    return loaded;
  }();
  return api ? &*api : nullptr;
}

}  // namespace platform
