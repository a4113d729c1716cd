// The conversion engine on a private copy of the converted SKK-JISYO.L: a first conversion
// in the し block (the largest; its load included), a further one in the loaded block, every
// candidate of a five-segment composition, and the composition line of a candidate page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion/composition.h"
#include "dictionary/dictionary.h"
#include "test_files.h"

namespace {

// One copy of the default dictionary, opened once for all benchmarks.
struct BenchDictionary {
  BenchDictionary() {
    path = testing_files::CopyDefaultDictionary(dir);
    if (!dictionary.Open(testing_files::Utf16(path).c_str())) {
      std::fprintf(stderr, "cannot open %s\n", path.c_str());
      std::exit(1);
    }
  }

  testing_files::TempDir dir;
  std::string path;
  Dictionary dictionary;
};

Dictionary& Shared() {
  static BenchDictionary bench;
  return bench.dictionary;
}

void Type(Composition& composition, const char* romaji) {
  for (const char* c = romaji; *c != 0; ++c) composition.AddChar(static_cast<unsigned char>(*c));
}

// しんかんせん: the し block is read from the file on every conversion.
void BM_FirstConversionInShiBlock(benchmark::State& state) {
  Dictionary& dictionary = Shared();
  Composition composition;
  composition.SetDictionary(&dictionary);
  Type(composition, "shinkansenn");
  for (auto _ : state) {
    composition.CancelConversion();
    dictionary.loadedLetter = -1;  // as after a new Open: the next load reads the file
    benchmark::DoNotOptimize(composition.NextCandidate());
  }
  state.counters["entries"] = dictionary.entryCount;
}
BENCHMARK(BM_FirstConversionInShiBlock)->Unit(benchmark::kMillisecond);

// しぜん with the し block already loaded: the prefixes and the walk from the block's end.
void BM_FurtherConversionInShiBlock(benchmark::State& state) {
  Dictionary& dictionary = Shared();
  Composition composition;
  composition.SetDictionary(&dictionary);
  Type(composition, "shizenn");
  composition.NextCandidate();
  for (auto _ : state) {
    composition.CancelConversion();
    benchmark::DoNotOptimize(composition.NextCandidate());
  }
}
BENCHMARK(BM_FurtherConversionInShiBlock)->Unit(benchmark::kMicrosecond);

// かんこうち: every candidate of かんこうち, かんこう, かんこ, かん, か and their okurigana
// variants, one NextCandidate each, block loaded.
void BM_EveryCandidateOfFiveSegments(benchmark::State& state) {
  Dictionary& dictionary = Shared();
  Composition composition;
  composition.SetDictionary(&dictionary);
  Type(composition, "kankouchi");
  int64_t candidates = 0;
  for (auto _ : state) {
    composition.CancelConversion();
    while (composition.NextCandidate()) candidates += 1;
  }
  state.SetItemsProcessed(candidates);
  state.counters["per_walk"] =
      static_cast<double>(candidates) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EveryCandidateOfFiveSegments)->Unit(benchmark::kMicrosecond);

// The page holding the third candidate of かんじ at the input box's width.
void BM_RenderCandidatePage(benchmark::State& state) {
  Dictionary& dictionary = Shared();
  Composition composition;
  composition.SetDictionary(&dictionary);
  Type(composition, "kanji");
  for (int i = 0; i < 3; ++i) composition.NextCandidate();
  char line[256];
  for (auto _ : state) {
    composition.Render(line, 40, sizeof line);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_RenderCandidatePage);

}  // namespace
