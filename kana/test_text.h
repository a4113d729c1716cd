// Shift-JIS for the kana tests, converted by the C library's iconv (code page 932): the tests
// write their expectations in UTF-8 and derive code points independently of the tables.
#pragma once

#include <iconv.h>

#include <string>

namespace kana_testing {

// Converts bytes between two iconv encodings; an unconvertible byte ends the text there.
inline std::string Convert(const char* from, const char* to, const std::string& text) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return "<no iconv " + std::string(from) + ">";
  std::string in = text;
  std::string out(text.size() * 4 + 16, '\0');
  char* inPointer = in.data();
  size_t inLeft = in.size();
  char* outPointer = out.data();
  size_t outLeft = out.size();
  iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}

inline std::string Sjis(const std::string& utf8) { return Convert("UTF-8", "CP932", utf8); }
inline std::string Utf8(const std::string& sjis) { return Convert("CP932", "UTF-8", sjis); }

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
