// Shift-JIS for tests, converted by the C library's iconv (code page 932), independently of
// the device's own tables: tests write their expectations in UTF-8 and read results as UTF-8.
#pragma once

#include <iconv.h>

#include <string>

namespace testing_files {

// Converts text between two iconv encodings; a text that does not convert whole gives a
// marker that no expectation holds, so the test fails visibly.
inline std::string Recode(const std::string& text, const char* to, const char* from) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
  std::string in = text;
  std::string out(text.size() * 4 + 16, '\0');
  char* inPointer = in.data();
  size_t inLeft = in.size();
  char* outPointer = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (done == static_cast<size_t>(-1)) return "<not " + std::string(to) + ">";
  out.resize(out.size() - outLeft);
  return out;
}

inline std::string Sjis(const std::string& utf8) { return Recode(utf8, "CP932", "UTF-8"); }
inline std::string Utf8(const std::string& sjis) { return Recode(sjis, "UTF-8", "CP932"); }

}  // namespace testing_files
