// The characters on which code page 932 and JIS X 0208 (as EUC-JP decoders and the kanji text
// library's JIS conversion read it) use different Unicode units: the code page's U+FF5E
// FULLWIDTH TILDE is JIS X 0208's U+301C WAVE DASH. cp932::FromUnicode gives both spellings
// the same code.
#pragma once

namespace cp932 {

struct JisPair {
  char16_t codePage;  // U+FF5E
  char16_t jis;       // U+301C
};

inline constexpr JisPair kJisPairs[] = {
    {0xFF5E, 0x301C}, {0x2225, 0x2016}, {0xFF0D, 0x2212}, {0xFFE0, 0x00A2},
    {0xFFE1, 0x00A3}, {0xFFE2, 0x00AC}, {0x2015, 0x2014},
};

// The JIS X 0208 spelling of a unit; any other unit as it is.
constexpr char16_t ToJisSpelling(char16_t unit) {
  for (const JisPair& pair : kJisPairs) {
    if (unit == pair.codePage) return pair.jis;
  }
  return unit;
}

// The code page 932 spelling of a unit; any other unit as it is.
constexpr char16_t ToCodePageSpelling(char16_t unit) {
  for (const JisPair& pair : kJisPairs) {
    if (unit == pair.jis) return pair.codePage;
  }
  return unit;
}

}  // namespace cp932
