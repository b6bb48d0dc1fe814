// Fuzz targets: each one feeds arbitrary bytes to one of the game's readers of outside input,
// the way the game itself reads them (files written into a scratch resource or documents
// folder, answers handed to the network listener), and checks what must hold for any input.
//
// A target is a plain function registered under its name. libFuzzer runs one target per
// executable (libfuzzer_main.cpp); the test binary replays every kept input of
// tests/fuzz/regressions/<name>/ through the same function with the normal compilers.
//
//   WORDPIC_FUZZ_TARGET(zzz) {            // (fuzz::Workspace& ws, std::string_view bytes)
//     fuzz::require(enc().encode(enc().decode(bytes)) == bytes, "decoding is reversible");
//   }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_workspace.h"

namespace fuzz {

using TargetFunction = void (*)(Workspace& ws, std::string_view bytes);

struct Target {
  std::string name;
  TargetFunction run = nullptr;
};

// Every target linked into this executable, in registration order.
const std::vector<Target>& targets();
// The target of that name; null when none is linked.
const Target* findTarget(std::string_view name);
// Adds a target (WORDPIC_FUZZ_TARGET does this before main); gives true.
bool addTarget(std::string name, TargetFunction run);

// What must hold for every input. A broken promise is a finding: by default it prints the
// promise and aborts, so libFuzzer keeps the input; the replay test reports it as a failure.
void require(bool holds, std::string_view promise);
using FailureHandler = std::function<void(std::string_view promise)>;
// Replaces the handler of broken promises (empty: print and abort); gives the previous one.
FailureHandler setFailureHandler(FailureHandler handler);

}  // namespace fuzz

#define WORDPIC_FUZZ_TARGET(name)                                                \
  static void wordpicFuzz_##name(::fuzz::Workspace& ws, std::string_view bytes); \
  [[maybe_unused]] static const bool wordpicFuzzAdded_##name =                   \
      ::fuzz::addTarget(#name, &wordpicFuzz_##name);                             \
  static void wordpicFuzz_##name([[maybe_unused]] ::fuzz::Workspace& ws,         \
                                 [[maybe_unused]] std::string_view bytes)
