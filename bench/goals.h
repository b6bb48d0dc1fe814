// The goals of the benchmarks, one line each, for the table wordpic_bench prints at its end
// (bench/run): a figure and its baseline, each a benchmark's name and what of it is compared.
#pragma once

#include <span>

namespace bench {

struct Measure {
  const char* benchmark;  // its name, without Google Benchmark's suffixes
  const char* what;       // "real" or "cpu" (time per iteration), else a counter's name
};

struct Goal {
  const char* row;
  Measure figure;
  Measure baseline;  // no benchmark: the figure itself is held against the goal
  double most;       // the ratio (or, without a baseline, the figure) may be at most this
};

std::span<const Goal> goals();

}  // namespace bench
