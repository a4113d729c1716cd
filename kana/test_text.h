// Shift-JIS for the kana tests, converted by the C library's iconv (code page 932): the tests
// write their expectations in UTF-8 and derive code points independently of the tables.
#pragma once

#include <string>

#include "sjis_text.h"

namespace kana_testing {

using testing_files::Sjis;
using testing_files::Utf8;

inline std::string Convert(const char* from, const char* to, const std::string& text) {
  return testing_files::Recode(text, to, from);
}

// The Unicode code points of a Shift-JIS text.
inline std::u32string CodePoints(const std::string& sjis) {
  std::string utf32 = Convert("CP932", "UTF-32LE", sjis);
  std::u32string points;
  for (size_t i = 0; i + 3 < utf32.size(); i += 4) {
    points.push_back(static_cast<char32_t>(static_cast<unsigned char>(utf32[i]) |
                                           static_cast<unsigned char>(utf32[i + 1]) << 8 |
                                           static_cast<unsigned char>(utf32[i + 2]) << 16 |
                                           static_cast<unsigned char>(utf32[i + 3]) << 24));
  }
  return points;
}

// The Shift-JIS bytes of one code point.
inline std::string SjisOf(char32_t point) {
  std::string utf32(4, '\0');
  for (int i = 0; i < 4; i++) utf32[i] = static_cast<char>(point >> (8 * i) & 0xFF);
  return Convert("UTF-32LE", "CP932", utf32);
}

}  // namespace kana_testing
