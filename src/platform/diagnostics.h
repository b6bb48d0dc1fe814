// Diagnostics of the platform layer. The platform knows nothing of the game's logger, so its
// warnings go to stderr until the logger installs a sink that writes them into its own files.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

// Receives one line without the trailing newline.
using DiagnosticSink = std::function<void(std::string_view line)>;

// Replaces where diagnostics go; an empty sink restores stderr.
void setDiagnosticSink(DiagnosticSink sink);
// Writes one warning line ("display: cannot read picture x.png").
void warn(std::string_view line);

}  // namespace platform
