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

namespace platform {

class SharedLibrary {
 public:
  // Opens a library by its file name ("libcurl.so.4"); nothing when it cannot be loaded, with
  // the loader's reason in `why` when given.
  static std::optional<SharedLibrary> open(const char* fileName, std::string* why = nullptr);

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

}  // namespace platform
