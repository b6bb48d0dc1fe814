// The one main of wordpic_bench. Besides Google Benchmark's own table it prints, for every group
// of benchmarks, each one's time as a ratio against the group's baseline measured in the same run:
// a group is the name up to the first "/", its baseline the member whose next part begins with
// "Baseline" (for example "SettingsSave/BaselineBareWrite" and "SettingsSave/Unchanged").
// Last comes one table of the goals (goals.h): each figure, its baseline, the ratio and the goal.
// The exit status is 1 when a goal was missed.
#include <benchmark/benchmark.h>

#include "goals.h"

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      // A benchmark run with repetitions counts by its median.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      Entry entry{name, run.GetAdjustedRealTime() * timeUnitFactor(run.time_unit)};
      groups_[name.substr(0, slash)].push_back(entry);
      Figures& figures = figures_[run.run_name.function_name];
      figures["real"] = entry.nanoseconds / 1e3;
      figures["cpu"] = run.GetAdjustedCPUTime() * timeUnitFactor(run.time_unit) / 1e3;
      for (const auto& [counter, value] : run.counters) figures[counter] = value.value;
    }
  }

  void printRatios() const {
    for (const auto& [group, entries] : groups_) {
      const Entry* baseline = nullptr;
      for (const auto& entry : entries) {
        if (entry.name.compare(group.size() + 1, 8, "Baseline") == 0) baseline = &entry;
      }
      if (baseline == nullptr || baseline->nanoseconds <= 0) continue;
      std::printf("\n%s, against %s:\n", group.c_str(), baseline->name.c_str());
      for (const auto& entry : entries) {
        std::printf("  %-50s %10.4g x\n", entry.name.c_str(),
                    entry.nanoseconds / baseline->nanoseconds);
      }
    }
  }

  // Times are in microseconds, counters as they are. Gives the number of goals missed (a goal
  // whose benchmarks were not run is not missed).
  int printGoals() const {
    int missed = 0;
    std::printf("\n%-34s %12s %12s %9s %6s  %s\n", "goal", "figure", "baseline", "ratio", "goal",
                "");
    for (const bench::Goal& goal : bench::goals()) {
      const auto figure = value(goal.figure);
      const auto baseline = goal.baseline.benchmark ? value(goal.baseline) : std::nullopt;
      if (!figure || (goal.baseline.benchmark && !baseline)) {
        std::printf("%-34s %12s\n", goal.row, "not run");
        continue;
      }
      if (!goal.baseline.benchmark) {
        missed += *figure <= goal.most ? 0 : 1;
        std::printf("%-34s %12.4g %12s %9s %6.3g  %s\n", goal.row, *figure, "-", "-", goal.most,
                    *figure <= goal.most ? "met" : "MISSED");
        continue;
      }
      // A baseline of nothing (a bare figure of 0) is missed: no ratio can be held against it.
      const bool met = *baseline > 0 && *figure / *baseline <= goal.most;
      const double ratio = *baseline > 0 ? *figure / *baseline : 0;
      missed += met ? 0 : 1;
      std::printf("%-34s %12.4g %12.4g %8.3fx %5.3gx  %s\n", goal.row, *figure, *baseline, ratio,
                  goal.most, met ? "met" : "MISSED");
    }
    printOthers();
    std::printf(
        "(frame, window and key press figures in microseconds per iteration; start, exit,\n"
        " check, rounds and scale in milliseconds, medians of whole runs)\n");
    if (missed > 0) std::printf("%d goal%s missed\n", missed, missed == 1 ? "" : "s");
    return missed;
  }

 private:
  // Every other figure of a group with a baseline, with no goal of its own: for comparison.
  void printOthers() const {
    std::set<std::string> named;
    for (const bench::Goal& goal : bench::goals()) named.insert(goal.figure.benchmark);
    for (const auto& [name, figures] : figures_) {
      const auto slash = name.find('/');
      if (slash == std::string::npos || named.contains(name) ||
          name.compare(slash + 1, 8, "Baseline") == 0) {
        continue;
      }
      const std::string group = name.substr(0, slash + 1);
      for (const auto& [other, baseline] : figures_) {
        if (other.rfind(group + "Baseline", 0) != 0) continue;
        const double ratio = figures.at("real") / baseline.at("real");
        std::printf("%-34s %12.4g %12.4g %8.3fx %6s\n", name.c_str(), figures.at("real"),
                    baseline.at("real"), ratio, "-");
      }
    }
  }

  using Figures = std::map<std::string, double>;
  std::optional<double> value(const bench::Measure& m) const {
    const auto it = figures_.find(m.benchmark);
    if (it == figures_.end()) return std::nullopt;
    const auto found = it->second.find(m.what);
    if (found == it->second.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, Figures> figures_;

  struct Entry {
    std::string name;
    double nanoseconds;
  };
  static double timeUnitFactor(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1;
    }
  }
  std::map<std::string, std::vector<Entry>> groups_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  const int missed = reporter.printGoals();
  benchmark::Shutdown();
  return missed > 0 ? 1 : 0;
}
