// libFuzzer's entry points for the one target linked into this executable.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_target.h"

namespace {

// Set by LLVMFuzzerInitialize, which libFuzzer calls before the first input; it points at a
// static, so nothing deletes it.
fuzz::Workspace* workspace = nullptr;

const fuzz::Target& theTarget() {
  static const fuzz::Target& target = []() -> const fuzz::Target& {
    // Checked on the first call only, as the lambda initialises a static.
    if (fuzz::targets().size() != 1) {
      std::fprintf(stderr, "fuzz: %zu targets linked, expected one\n", fuzz::targets().size());
      std::abort();
    }
    return fuzz::targets().front();
  }();
  return target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Static, to outlive this call. Its destructor removes the scratch folder at a normal exit, but
  // not after an abort.
  static fuzz::Workspace ws(theTarget().name);
  workspace = &ws;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  workspace->fresh();
  theTarget().run(*workspace, {reinterpret_cast<const char*>(data), size});
  return 0;
}
