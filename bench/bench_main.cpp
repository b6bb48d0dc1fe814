// The one main of wordpic_bench. Besides Google Benchmark's own table it prints, for every group
// of benchmarks, each one's time as a ratio against the group's baseline measured in the same run:
// a group is the name up to the first "/", its baseline the member whose next part begins with
// "Baseline" (for example "SettingsSave/BaselineBareWrite" and "SettingsSave/Unchanged").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      Entry entry{name, run.GetAdjustedRealTime() * timeUnitFactor(run.time_unit)};
      groups_[name.substr(0, slash)].push_back(entry);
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

 private:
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
  benchmark::Shutdown();
  return 0;
}
