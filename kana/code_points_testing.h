// Unicode code points of Shift-JIS text for the kana tests, converted by the C library's iconv
// (sjis_text.h), so that the tests derive kana from code points independently of the tables.
#pragma once

#include <string>

#include "sjis_text.h"

namespace kana_testing {

// The Unicode code points of a Shift-JIS text.
inline std::u32string CodePoints(const std::string& sjis) {
  std::string utf32 = testing_files::Recode(sjis, "UTF-32LE", "CP932");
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
  return testing_files::Recode(utf32, "CP932", "UTF-32LE");
}

}  // namespace kana_testing
