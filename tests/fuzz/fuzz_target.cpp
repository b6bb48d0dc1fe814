/*
 * Keeps the list of fuzz targets and the handler for broken promises, both shared by the whole
 * process.
 */
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Built on first use, because targets register from static initialisers in other source files,
// whose order is not fixed.
std::vector<Target>& registry() {
  static std::vector<Target> all;
  return all;
}

FailureHandler& failureHandler() {
  static FailureHandler handler;
  return handler;
}

}  // namespace

const std::vector<Target>& targets() {
  return registry();
}

const Target* findTarget(std::string_view name) {
  for (const Target& target : registry()) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

bool addTarget(std::string name, TargetFunction run) {
  registry().push_back({std::move(name), run});
  return true;
}

void require(bool holds, std::string_view promise) {
  if (holds) return;
  if (failureHandler()) {
    // The target carries on after this, so one input can report several broken promises.
    failureHandler()(promise);
    return;
  }
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()),
               promise.data());
  std::abort();
}

FailureHandler setFailureHandler(FailureHandler handler) {
  FailureHandler previous = std::move(failureHandler());
  failureHandler() = std::move(handler);
  return previous;
}

}  // namespace fuzz
