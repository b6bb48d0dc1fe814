/*
 * Ends the process through std::_Exit, which runs no destructors or exit handlers, so the
 * temporary folders are removed and the C++ and C streams flushed by hand before it.
 */
#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/files.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORDPIC_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WORDPIC_LEAK_CHECK 1
#endif

#ifdef WORDPIC_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void endProcess(int code) {
  removeTemporaryFolders();
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
#ifdef WORDPIC_LEAK_CHECK
  __lsan_do_leak_check();
#endif
  std::_Exit(code);
}

}  // namespace platform
