// Test helpers: fixtures are written in UTF-8 in the test source and converted with iconv, so
// the expected bytes do not come from the code under test.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>

namespace mkdict_test {

inline std::string Convert(const std::string& text, const char* to, const char* from) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv converter");
  std::string input = text;
  std::string output(text.size() * 4 + 4, '\0');
  char* in = input.data();
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1)) throw std::runtime_error("iconv cannot convert " + text);
  output.resize(output.size() - outLeft);
  return output;
}

// UTF-8 text as the EUC-JP bytes of an SKK dictionary.
inline std::string EucJp(const std::string& utf8) { return Convert(utf8, "EUC-JP", "UTF-8"); }
// UTF-8 text as the code page 932 bytes the dictionary holds.
inline std::string Sjis(const std::string& utf8) { return Convert(utf8, "CP932", "UTF-8"); }

}  // namespace mkdict_test
