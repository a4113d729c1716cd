// hanaboe-mkdict's SKK reader on one input line holding a great many candidates, all
// distinct: each candidate is looked up among those the entry already holds before it is
// kept, so the cost per candidate shows whether that lookup grows with the entry.
#include <benchmark/benchmark.h>

#include <string>

#include "dictionary_importer.h"

namespace {

// "あ /c0/c1/.../" in UTF-8.
std::string LineOfCandidates(long count) {
  std::string line = "\xE3\x81\x82 /";
  for (long i = 0; i < count; ++i) line += "c" + std::to_string(i) + "/";
  line += "\n";
  return line;
}

void BM_OneLineOfManyCandidates(benchmark::State& state) {
  std::string input = LineOfCandidates(state.range(0));
  for (auto _ : state) {
    mkdict::DictionaryImporter importer;
    std::string error;
    if (!importer.AddInput(input, "many.skk", mkdict::InputEncoding::kUtf8, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(importer.Output());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OneLineOfManyCandidates)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
