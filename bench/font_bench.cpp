// What drawing one line of the input box costs: 40 characters of mixed Japanese into a
// surface as wide as the box, with the glyphs already rendered; the first drawing with a
// freshly opened font, which renders every glyph; and finding the font through fontconfig.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "device/device_font.h"

namespace {

// 40 characters, 25 of them double-byte: 65 cells.
const char16_t kLine[] = u"漢字かな変換の候補です。|>かんじへんかん ABC ｶﾀｶﾅ 登録:単語:よみ=";
static_assert(sizeof kLine / sizeof kLine[0] == 41);

std::unique_ptr<device::DeviceFont> OpenFont(benchmark::State& state) {
  std::string error;
  std::unique_ptr<device::DeviceFont> font = device::DeviceFont::OpenConfigured(error);
  if (font == nullptr) state.SkipWithError(error.c_str());
  return font;
}

void BM_DrawFortyCharacterLine(benchmark::State& state) {
  std::unique_ptr<device::DeviceFont> font = OpenFont(state);
  if (font == nullptr) return;
  device::Surface box(617, 18);
  const RECT inside = {2, 2, 615, 16};
  for (auto _ : state) {
    font->DrawInRect(box, {0, 0}, kLine, -1, inside, device::kBlack);
    benchmark::DoNotOptimize(box.Row(8));
  }
  state.counters["character"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 40,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawFortyCharacterLine);

// The font file opened again each time: FreeType reads the face and renders every glyph.
void BM_OpenFontAndDrawFirstLine(benchmark::State& state) {
  std::unique_ptr<device::DeviceFont> found = OpenFont(state);
  if (found == nullptr) return;
  device::Surface box(617, 18);
  const RECT inside = {2, 2, 615, 16};
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<device::DeviceFont> font = device::DeviceFont::Open(found->path(), error);
    font->DrawInRect(box, {0, 0}, kLine, -1, inside, device::kBlack);
    benchmark::DoNotOptimize(box.Row(8));
  }
}
BENCHMARK(BM_OpenFontAndDrawFirstLine)->Unit(benchmark::kMillisecond);

// Finding IPAGothic: fontconfig loads its configuration and caches afresh for each look-up.
void BM_OpenConfiguredFont(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<device::DeviceFont> font = OpenFont(state);
    benchmark::DoNotOptimize(font.get());
  }
}
BENCHMARK(BM_OpenConfiguredFont)->Unit(benchmark::kMillisecond);

}  // namespace
