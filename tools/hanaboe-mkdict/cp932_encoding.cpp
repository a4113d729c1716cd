#include "cp932_encoding.h"

#include "encoding/cp932.h"

namespace mkdict {
namespace {

// EUC-JP decoders give the JIS X 0208 reading; code page 932 spells the same characters so.
char32_t CodePageSpelling(char32_t c) {
  switch (c) {
    case U'\u301C': return U'\uFF5E';  // wave dash
    case U'\u2016': return U'\u2225';  // double vertical line
    case U'\u2212': return U'\uFF0D';  // minus sign
    case U'\u00A2': return U'\uFFE0';  // cent sign
    case U'\u00A3': return U'\uFFE1';  // pound sign
    case U'\u00AC': return U'\uFFE2';  // not sign
    case U'\u2014': return U'\u2015';  // em dash
    default: return c;
  }
}

}  // namespace

bool EncodeCp932(std::u32string_view text, std::string* bytes) {
  bytes->clear();
  for (char32_t c : text) {
    c = CodePageSpelling(c);
    if (c > 0xFFFF) return false;
    int32_t code = cp932::FromUnicode(static_cast<char16_t>(c));
    if (code < 0) return false;
    if (code >= 0x100) bytes->push_back(static_cast<char>(code >> 8));
    bytes->push_back(static_cast<char>(code & 0xFF));
  }
  return true;
}

}  // namespace mkdict
