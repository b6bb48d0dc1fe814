/*
 * Keeps a fixed table of limits, each pairing a measured figure with what it is held against, and
 * hands it out read-only through one accessor. Rows refer to benchmarks and counters by plain
 * text, so the compiler does not notice when a benchmark is renamed: the string here has to be
 * changed along with it. Most limits are ratios, so a row's figure and baseline must be in the
 * same unit. The scale rows form chains in which one size's figure is the next size's baseline, so
 * growth is judged at each tenfold step.
 */
#include "goals.h"

#include <array>

namespace bench {

namespace {

// Stands in for the baseline where a row has none. Its null benchmark name marks that the limit
// applies to the figure itself, as with the files written by an unchanged press, where only 0
// passes.
constexpr Measure none{nullptr, nullptr};

// Ten times the catalogue in at most this many times the time is linear. The 5% above 10 is for
// what a shared machine drifts between runs tens of seconds apart (a 1000x `check` runs for 25 s);
// n log n would come to 11.5 and more at these sizes.
constexpr double kLinear = 10.5;

// The array's length is deduced from its elements, so a row can be added without changing a count;
// the deduction needs each element spelled out as a Goal. As an example of a limit, if the 1x
// start takes 200 ms, the 10x start may take at most 10.5 × 200 = 2100 ms.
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
    Goal{"window (xvfb): CPU per frame",
         {"WindowMainMenu/StillFrame", "cpu"},
         {"WindowMainMenu/BaselineBareLoop", "cpu"},
         1.1},
    Goal{"check res",
         {"Check/WordpicCheck", "wall_ms"},
         {"Check/BaselineBareCheck", "wall_ms"},
         1.1},
    Goal{"rounds: wall against CPU",
         {"Rounds/WordpicRounds", "wall_ms"},
         {"Rounds/WordpicRounds", "cpu_ms"},
         1.2},
    Goal{"key press to frame",
         {"KeyPress/KeyToFrame", "real"},
         {"KeyPress/BaselineAtomicReplace", "real"},
         2},
    Goal{"unchanged press: files written",
         {"KeyPress/UnchangedPressGridFull", "files_written"},
         none,
         0},
    Goal{"scale start 10x / 1x",
         {"ScaleStart/10x", "wall_ms"},
         {"ScaleStart/Baseline1x", "wall_ms"},
         kLinear},
    Goal{"scale start 100x / 10x",
         {"ScaleStart/100x", "wall_ms"},
         {"ScaleStart/10x", "wall_ms"},
         kLinear},
    Goal{"scale start 1000x / 100x",
         {"ScaleStart/1000x", "wall_ms"},
         {"ScaleStart/100x", "wall_ms"},
         kLinear},
    Goal{"scale rounds 10x / 1x",
         {"ScaleRounds/10x", "wall_ms"},
         {"ScaleRounds/Baseline1x", "wall_ms"},
         kLinear},
    Goal{"scale rounds 100x / 10x",
         {"ScaleRounds/100x", "wall_ms"},
         {"ScaleRounds/10x", "wall_ms"},
         kLinear},
    Goal{"scale rounds 1000x / 100x",
         {"ScaleRounds/1000x", "wall_ms"},
         {"ScaleRounds/100x", "wall_ms"},
         kLinear},
    Goal{"scale check 10x / 1x",
         {"ScaleCheck/10x", "wall_ms"},
         {"ScaleCheck/Baseline1x", "wall_ms"},
         kLinear},
    Goal{"scale check 100x / 10x",
         {"ScaleCheck/100x", "wall_ms"},
         {"ScaleCheck/10x", "wall_ms"},
         kLinear},
    Goal{"scale check 1000x / 100x",
         {"ScaleCheck/1000x", "wall_ms"},
         {"ScaleCheck/100x", "wall_ms"},
         kLinear},
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole program and
// callers need no copy.
std::span<const Goal> goals() {
  return kGoals;
}

}  // namespace bench
