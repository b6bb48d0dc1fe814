// The cost of saving the settings: the game stores the hint state on every key press, mostly
// unchanged, so an unchanged save must cost next to nothing; a changed save is one atomic replace
// (temporary file, flush, rename). Both against a bare write of the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/cfg.h"
#include "common/mgr_settings.h"
#include "platform/files.h"
#include "platform/json.h"

namespace {

namespace fs = std::filesystem;
using platform::Folder;

// A documents folder of its own with a settings object of a typical size (about 4 KB).
class SettingsFixture {
 public:
  SettingsFixture()
      : folder_(fs::temp_directory_path() / ("wordpic-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    platform::files().setFolder(Folder::Documents, folder_);
    cfg().loadFrom(Json::object(), "none");
    mgr_settings().load();
    Json keys = Json::object();
    for (int k = 1; k <= 14; ++k)
      keys[std::to_string(k)] = std::string(1, static_cast<char>('A' + k));
    for (int r = 1; r <= 40; ++r) {
      mgr_settings().set("round" + std::to_string(r),
                         Json{{"answer", "ELEPHANT"}, {"keys", keys}, {"level", r / 10 + 1}});
    }
    mgr_settings().set("roundData", Json{{"keys_remove", {3, 9}}, {"grid_reveal", {1}}});
  }
  ~SettingsFixture() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string text() const { return mgr_settings().encodedText(); }

 private:
  fs::path folder_;
};

SettingsFixture& fixture() {
  static SettingsFixture instance;
  return instance;
}

void baselineBareWrite(benchmark::State& state) {
  const std::string text = fixture().text();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::files().write("bare.jsn", Folder::Documents, text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// set() of the value already stored: the values compare equal, nothing is encoded or written.
void unchangedSave(benchmark::State& state) {
  fixture();
  const Json same = mgr_settings().get("roundData");
  for (auto _ : state) benchmark::DoNotOptimize(mgr_settings().set("roundData", same));
}

// save() itself, with nothing changed: encodes the whole object and finds the file holds it.
void unchangedSaveCall(benchmark::State& state) {
  fixture();
  for (auto _ : state) benchmark::DoNotOptimize(mgr_settings().save());
}

void changedSave(benchmark::State& state) {
  fixture();
  std::int64_t counter = 0;
  for (auto _ : state) benchmark::DoNotOptimize(mgr_settings().set("counter", ++counter));
}

void atomicReplaceOnly(benchmark::State& state) {
  const std::string text = fixture().text();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::files().writeAtomic("atomic.jsn", Folder::Documents, text));
  }
}

BENCHMARK(baselineBareWrite)->Name("SettingsSave/BaselineBareWrite")->Unit(benchmark::kMicrosecond);
BENCHMARK(unchangedSave)->Name("SettingsSave/UnchangedSave")->Unit(benchmark::kMicrosecond);
BENCHMARK(unchangedSaveCall)->Name("SettingsSave/UnchangedSaveCall")->Unit(benchmark::kMicrosecond);
BENCHMARK(changedSave)
    ->Name("SettingsSave/ChangedSaveAtomicReplace")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(atomicReplaceOnly)->Name("SettingsSave/AtomicReplaceOnly")->Unit(benchmark::kMicrosecond);

}  // namespace
