// The cost of laying out one long paragraph of mixed Arabic, Latin, digits and brackets, wrapped
// to a popup's width and on one line, against plain Latin text of the same length wrapped the same
// way. Each length is a group of its own; the characters per second show that the cost grows
// with the text's length and no faster (1,000 and 100,000 characters).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fonts.h"
#include "platform/display/typesetter.h"
#include "platform/utf8.h"

namespace {

using namespace platform;

// A text of exactly `length` characters: one sentence repeated, each time with its own number
// so that no two lines are alike.
std::string repeated(std::string_view sentence, std::size_t length) {
  std::string out;
  std::size_t count = 0;
  for (int n = 1; count < length; ++n) {
    const std::string next = std::string(sentence) + std::to_string(n) + " ";
    out += next;
    count += utf8::length(next);
  }
  return utf8::sub(out, 1, static_cast<std::int64_t>(length));
}

constexpr std::string_view kLatin =
    "Guess the word from the pictures and tap the letters, 12 of 40. ";
constexpr std::string_view kMixed = "حمّل wordpic (v1.0) الآن، المستوى ٤٠ على Facebook, App رقم ";

void layout(benchmark::State& state, std::string_view sentence, double wrapWidth) {
  bench::useShippedFonts();
  const std::string text = repeated(sentence, static_cast<std::size_t>(state.range(0)));
  const TextStyle style{"HelveticaNeue", 16, wrapWidth};
  std::size_t lines = 0;
  for (auto _ : state) {
    const TextLayout laidOut = layoutText(text, style);
    lines = laidOut.lines.size();
    benchmark::DoNotOptimize(laidOut);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["lines"] = static_cast<double>(lines);
}

void baselineLatin(benchmark::State& state) {
  layout(state, kLatin, 300);
}
void mixedWrapped(benchmark::State& state) {
  layout(state, kMixed, 300);
}
void mixedOneLine(benchmark::State& state) {
  layout(state, kMixed, 0);
}

}  // namespace

BENCHMARK(baselineLatin)
    ->Name("TextLayout1000/BaselineLatinWrapped")
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(mixedWrapped)
    ->Name("TextLayout1000/MixedWrapped")
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(mixedOneLine)
    ->Name("TextLayout1000/MixedOneLine")
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(baselineLatin)
    ->Name("TextLayout100000/BaselineLatinWrapped")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(mixedWrapped)
    ->Name("TextLayout100000/MixedWrapped")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(mixedOneLine)
    ->Name("TextLayout100000/MixedOneLine")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
