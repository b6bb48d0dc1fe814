/*
 * Passes each warning line to the installed sink, or to stderr while the sink is empty.
 */
#include "platform/diagnostics.h"

#include <cstdio>

#include "platform/process_state.h"

namespace platform {

namespace {
DiagnosticSink& sink() {
  static ProcessInstance<DiagnosticSink> current("sink");
  return *current;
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
  // The view need not end in a null, so its length bounds the print.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform
