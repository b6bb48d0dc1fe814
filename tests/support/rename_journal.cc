// A library the kill test preloads into the real binary: just before a file is renamed onto a
// name "settings.jsn", it copies the file about to take that place into the folder named by
// WORDPIC_RENAME_JOURNAL, as 000001.jsn, 000002.jsn ... So the test knows every settings file
// the game put in place, in order, up to the moment it was killed. (Its name ends in .cc so that
// the test binary's sources leave it out.)
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using RenameFn = int (*)(const char*, const char*);

bool isSettingsFile(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : path, "settings.jsn") == 0;
}

// Copies with plain system calls: nothing here may allocate through the program's allocator
// hooks or take locks the program could hold.
void copyToJournal(const char* from) {
  static int saves = 0;
  const char* folder = std::getenv("WORDPIC_RENAME_JOURNAL");
  if (folder == nullptr) return;
  char target[4096];
  std::snprintf(target, sizeof target, "%s/%06d.jsn", folder, ++saves);
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  char part[sizeof target + 8];
  std::snprintf(part, sizeof part, "%s.part", target);
  const int out = ::open(part, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out >= 0) {
    char buffer[65536];
    for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;) {
      if (::write(out, buffer, static_cast<size_t>(n)) != n) break;
    }
    ::close(out);
    // The journal entry appears whole or not at all, as the settings file does.
    RenameFn real = reinterpret_cast<RenameFn>(::dlsym(RTLD_NEXT, "rename"));
    if (real != nullptr) real(part, target);
  }
  ::close(in);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static RenameFn real = reinterpret_cast<RenameFn>(::dlsym(RTLD_NEXT, "rename"));
  if (to != nullptr && from != nullptr && isSettingsFile(to)) copyToJournal(from);
  return real(from, to);
}
