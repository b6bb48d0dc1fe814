/*
 * Holds the limits the benchmarks are measured against as one constant table and hands it out
 * read-only. Each row names a figure and what it is compared with by plain strings, and gives the
 * largest ratio allowed. Nothing is measured or looked up here, so whoever reads the rows has to
 * find the results by those names.
 */
#include "goals.h"

#include <array>

namespace bench {

namespace {

// Null pointers mark a row without a baseline: its limit then applies to the figure itself, not to
// a ratio.
constexpr Measure none{nullptr, nullptr};

// The marginal cost of ten times the catalogue, (T(1000x) − T(100x)) / (T(100x) − T(10x)):
// linear growth gives 10, n log n about 11.
constexpr double kLinear = 10;

// The compiler doesn't check the names: each must match a registered benchmark's name, as
// "Frame/DisplayTreeUnchanged" does in frame_bench.cpp, and a counter's name must match its key.
// Limits are inclusive ratios: at 0.05, a baseline of 200 ms allows 10 ms. The row for files
// written has no baseline, so its 0 means that a single file breaks the goal. The array's size is
// deduced from the rows, so adding one needs no count changed, but each must be spelled Goal{...}
// for the deduction to work.
constexpr std::array kGoals{
    Goal{"start: spawn to first frame",
         {"Start/WordpicMainMenuAgainstBareSdl", "start_ms"},
         {"Start/WordpicMainMenuAgainstBareSdl", "bare_start_ms"},
         1.2},
    Goal{"start: first frame to exit",
         {"Start/WordpicMainMenuAgainstBareSdl", "exit_ms"},
         {"Start/WordpicMainMenuAgainstBareSdl", "bare_exit_ms"},
         1.2},
    Goal{"start: peak memory (MiB)",
         {"Start/WordpicMainMenuAgainstBareSdl", "peak_rss_mib"},
         {"Start/WordpicMainMenuAgainstBareSdl", "bare_peak_rss_mib"},
         1.5},
    Goal{"frame: display tree unchanged",
         {"Frame/DisplayTreeUnchanged", "real"},
         {"Frame/BaselineBareSdl", "real"},
         1.1},
    Goal{"main menu: unchanged frame",
         {"ScreenMainMenu/StillFrame", "real"},
         {"ScreenMainMenu/BaselineBareSdl", "real"},
         1.1},
    Goal{"guess screen: unchanged frame",
         {"ScreenGuess/StillFrame", "real"},
         {"ScreenGuess/BaselineBareSdl", "real"},
         1.1},
    Goal{"guess screen: keys popping",
         {"ScreenGuessKeyPops/PoppingFrame", "real"},
         {"ScreenGuessKeyPops/BaselineBareSdl", "real"},
         1.5},
    Goal{"window (xvfb): still frame CPU",
         {"WindowMainMenu/StillFrame", "cpu"},
         {"WindowMainMenu/BaselineBareLoop", "cpu"},
         1.1},
    Goal{"window in motion: CPU per frame",
         {"WindowGuessKeyPops/PoppingFrame", "cpu"},
         {"WindowGuessKeyPops/BaselineBareLoop", "cpu"},
         1.1},
    Goal{"window at rest: main menu CPU",
         {"WindowRest/Game", "menu_cpu_ms"},
         {"WindowRest/BaselineBarePresenting", "cpu_ms"},
         0.05},
    Goal{"window at rest: guess screen CPU",
         {"WindowRest/Game", "guess_cpu_ms"},
         {"WindowRest/BaselineBarePresenting", "cpu_ms"},
         0.05},
    Goal{"window at rest: main menu % core", {"WindowRest/Game", "menu_core_pct"}, none, 1},
    Goal{"window at rest: guess % core", {"WindowRest/Game", "guess_core_pct"}, none, 1},
    Goal{"key after 5 s rest vs in motion",
         {"WindowRest/Game", "rest_key_ms"},
         {"WindowRest/Game", "motion_key_ms"},
         1.2},
    Goal{"check res",
         {"Check/WordpicCheck", "wall_ms"},
         {"Check/BaselineBareCheck", "wall_ms"},
         1.1},
    Goal{"rounds: wall against CPU (I/O)",
         {"Rounds/WordpicRounds", "wall_ms"},
         {"Rounds/WordpicRounds", "cpu_ms"},
         1.2},
    Goal{"rounds 100x: time per round",
         {"Rounds100x/InTurns", "wordpic_round_us"},
         {"Rounds100x/InTurns", "bare_round_us"},
         1.2},
    Goal{"key press to frame",
         {"KeyPress/KeyToFrame", "real"},
         {"KeyPress/BaselineAtomicReplace", "real"},
         2},
    Goal{"unchanged press: files written",
         {"KeyPress/UnchangedPressGridFull", "files_written"},
         none,
         0},
    Goal{"scale start: marginal 1000x", {"ScaleStart/Marginal", "marginal"}, none, kLinear},
    Goal{"scale rounds: marginal 1000x", {"ScaleRounds/Marginal", "marginal"}, none, kLinear},
    Goal{"scale check: marginal 1000x", {"ScaleCheck/Marginal", "marginal"}, none, kLinear},
};

}  // namespace

// The span copies nothing; it points into the table, which has static storage, so callers may keep
// it for as long as the program runs.
std::span<const Goal> goals() {
  return kGoals;
}

}  // namespace bench
