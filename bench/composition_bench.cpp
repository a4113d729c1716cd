// What one keystroke costs the composer, and what one display transform of a composition
// line costs through each table.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "kana/conversion_tables.h"
#include "kana/romaji_composer.h"
#include "kana/table_matcher.h"

namespace {

// 30 characters of romaji: わたしわあしたがっこうにいきます.
const char kSentence[] = "watashiwaashitagakkouniikimasu";
static_assert(sizeof kSentence == 31);

// Each keystroke adds one character and reads the kana back, as the box does to repaint.
void BM_AddCharAndKanaText(benchmark::State& state) {
  RomajiComposer composition;
  char kana[256];
  const int keystrokes = static_cast<int>(std::strlen(kSentence));
  for (auto _ : state) {
    for (int i = 0; i < keystrokes; i++) {
      composition.AddChar(static_cast<unsigned char>(kSentence[i]));
      composition.KanaText(0, kana, sizeof kana);
      benchmark::DoNotOptimize(kana);
    }
    composition.ClearTyped();
  }
  state.counters["keystroke"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * keystrokes,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddCharAndKanaText);

// 120 bytes made of unit repeated (every unit here divides into whole characters).
std::string Text120(const char* unit) {
  std::string text;
  while (text.size() < 120) text += unit;
  return text.substr(0, 120);
}

// Twelve hiragana, 24 bytes: きょうはいいてんきですね.
const char kHiragana[] =
    "\x82\xab\x82\xe5\x82\xa4\x82\xcd\x82\xa2\x82\xa2\x82\xc4\x82\xf1\x82\xab\x82\xc5\x82\xb7"
    "\x82\xcb";

void BM_TransformText(benchmark::State& state, TableMatcher* matcher, const char* unit) {
  const std::string source = Text120(unit);
  char destination[256];
  for (auto _ : state) {
    TransformText(*matcher, source.c_str(), destination, sizeof destination);
    benchmark::DoNotOptimize(destination);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 120);
}
BENCHMARK_CAPTURE(BM_TransformText, RomajiTable, &RomajiMatcher, "WATASHIHAKYOUGAKKOUHEIKIMASU.");
BENCHMARK_CAPTURE(BM_TransformText, KatakanaTable, &KatakanaMatcher, kHiragana);
BENCHMARK_CAPTURE(BM_TransformText, HalfKanaTable, &HalfKanaMatcher, kHiragana);
BENCHMARK_CAPTURE(BM_TransformText, WideAsciiTable, &WideAsciiMatcher,
                  "Hanaboe types kana, 1234 ~ {}! ");

}  // namespace
