// The cost of an update answer that names many settings keys: applying 20,000 of them (adding,
// overwriting, one save), and the whole answer with its decoding, against one save of the
// settings file they leave.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/cfg.h"
#include "common/mgr_settings.h"
#include "common/mgr_update.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/net.h"

namespace {

namespace fs = std::filesystem;
using platform::Folder;

constexpr int kKeys = 20'000;
constexpr const char* kStart = R"({"round":12,"remove":3,"reveal":2,"skip":1})";

// A documents folder of its own and an answer of 20,000 keys (about 280 KB), as the issue saw it.
class AnswerFixture {
 public:
  AnswerFixture()
      : folder_(fs::temp_directory_path() /
                ("wordpic-bench-update-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    platform::files().setFolder(Folder::Documents, folder_);
    cfg().loadFrom(Json::object(), "none");
    cfg().set("ver", "1.0");
    mgr_update().init();
    Json update = Json::object();
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "u_";
      key += std::to_string(k);
      update[key] = k;
    }
    decoded_ = {{"add", {{"skip", 2}}}, {"update", update}};
    answer_.status = 200;
    answer_.body = platform::dumpJson(decoded_);
  }
  ~AnswerFixture() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The player's settings before the answer.
  static void startFresh() {
    platform::files().write(MgrSettings::kFile, Folder::Documents, kStart);
    mgr_settings().load();
  }
  const platform::HttpResponse& answer() const { return answer_; }
  const Json& decoded() const { return decoded_; }

 private:
  fs::path folder_;
  Json decoded_;
  platform::HttpResponse answer_;
};

AnswerFixture& fixture() {
  static AnswerFixture instance;
  return instance;
}

// One save of the file the answer leaves: one changed key, the whole object encoded and replaced.
void baselineOneSave(benchmark::State& state) {
  AnswerFixture::startFresh();
  mgr_update().networkListener(fixture().answer());
  std::int64_t counter = 0;
  for (auto _ : state) benchmark::DoNotOptimize(mgr_settings().set("counter", ++counter));
  state.counters["file_bytes"] = static_cast<double>(mgr_settings().encodedText().size());
}

void apply20000Keys(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AnswerFixture::startFresh();
    state.ResumeTiming();
    mgr_update().applyChanges(fixture().decoded());
  }
  if (mgr_settings().settings().size() < kKeys) state.SkipWithError("the answer was not applied");
}

void answer20000KeysWithDecoding(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AnswerFixture::startFresh();
    state.ResumeTiming();
    mgr_update().networkListener(fixture().answer());
  }
  if (mgr_settings().settings().size() < kKeys) state.SkipWithError("the answer was not applied");
}

BENCHMARK(baselineOneSave)->Name("UpdateAnswer/BaselineOneSave")->Unit(benchmark::kMillisecond);
BENCHMARK(apply20000Keys)->Name("UpdateAnswer/Apply20000Keys")->Unit(benchmark::kMillisecond);
BENCHMARK(answer20000KeysWithDecoding)
    ->Name("UpdateAnswer/Answer20000KeysWithDecoding")
    ->Unit(benchmark::kMillisecond);

}  // namespace
