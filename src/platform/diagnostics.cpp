/*
 * Keeps one replaceable sink for warning lines; stderr output is bounded by the view's length,
 * since a string_view need not end in a null.
 */
#include "platform/diagnostics.h"

#include <cstdio>

namespace platform {

namespace {
DiagnosticSink& sink() {
  static DiagnosticSink current;
  return current;
}
}  // namespace

void setDiagnosticSink(DiagnosticSink next) {
  sink() = std::move(next);
}

void warn(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform
