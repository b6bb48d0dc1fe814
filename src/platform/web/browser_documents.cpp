#include "platform/web/browser_documents.h"

#include <emscripten.h>

#include <string>
#include <system_error>

#include "platform/durability.h"

namespace {

// pre.js: the count of the folder's changes so far, and whether the folder lives in memory only.
EM_JS(double, wordpic_documents_changes, (), { return wordpicDocs.changes; });
EM_JS(int, wordpic_documents_memory_only, (), { return wordpicDocs.memoryOnly ? 1 : 0; });
EM_JS(void, wordpic_documents_listen, (), { wordpicDocs.listening = true; });

// IndexedDB's error in the files layer's terms: a full quota is a full disk, the rest a write
// that failed.
std::error_code errorOf(const std::string& name) {
  if (name == "QuotaExceededError") return std::make_error_code(std::errc::no_space_on_device);
  return std::make_error_code(std::errc::io_error);
}

}  // namespace

namespace platform {

void listenToDocumentCopies() {
  if (wordpic_documents_memory_only()) {
    durability().keepInMemoryOnly();
    return;
  }
  durability().lastLater([] { return static_cast<Durability::Mark>(wordpic_documents_changes()); });
  wordpic_documents_listen();
}

}  // namespace platform

// pre.js, at the end of each copy: the changes it holds, and the error's name and words when it
// failed (both empty when it committed).
extern "C" EMSCRIPTEN_KEEPALIVE void wordpic_documents_copied(double through, const char* error,
                                                              const char* detail) {
  const auto mark = static_cast<platform::Durability::Mark>(through);
  const std::string name = error ? error : "";
  if (name.empty()) {
    platform::durability().lasted(mark);
  } else {
    platform::durability().failed(mark, {errorOf(name), detail ? detail : ""});
  }
}
