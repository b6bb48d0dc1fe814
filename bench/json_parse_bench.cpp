// The cost of parsing JSON objects against arrays: an object of many members must parse in time
// linear in its text, like an array of the same size does (a settings file or catalogue with
// many keys must not delay start-up). Both texts are about the same size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/json.h"

namespace {

constexpr int kCount = 200'000;

// {"m000000":0,"m000001":1,...} and ["m00000000","m00000011",...]: twelve characters a member
// and twelve an element, so both texts are the same size.
std::string objectText() {
  std::string text = "{";
  for (int i = 0; i < kCount; ++i) {
    char member[32];
    std::snprintf(member, sizeof member, "%s\"m%06d\":%d", i ? "," : "", i, i % 10);
    text += member;
  }
  return text + "}";
}

std::string arrayText() {
  std::string text = "[";
  for (int i = 0; i < kCount; ++i) {
    char element[32];
    std::snprintf(element, sizeof element, "%s\"m%06d%02d\"", i ? "," : "", i, i % 10);
    text += element;
  }
  return text + "]";
}

const platform::JsonLimits kRoomy{.maxMembers = 10 * kCount, .maxValues = 10 * kCount};

void parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto value = platform::parseJson(text, kRoomy);
    if (!value || value->size() != static_cast<std::size_t>(kCount)) {
      state.SkipWithError("did not parse");
      return;
    }
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void baselineArray(benchmark::State& state) {
  static const std::string text = arrayText();
  parse(state, text);
}

void object(benchmark::State& state) {
  static const std::string text = objectText();
  parse(state, text);
}

}  // namespace

BENCHMARK(baselineArray)->Name("JsonParse/BaselineArray200k")->Unit(benchmark::kMillisecond);
BENCHMARK(object)->Name("JsonParse/Object200k")->Unit(benchmark::kMillisecond);
