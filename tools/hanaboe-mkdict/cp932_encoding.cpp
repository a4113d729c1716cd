#include "cp932_encoding.h"

#include "encoding/cp932.h"

namespace mkdict {

// EUC-JP decoders give the JIS X 0208 spelling of the characters in encoding/jis_pairs.h
// (U+301C for U+FF5E); cp932::FromUnicode writes it with the code page spelling's code.
bool EncodeCp932(std::u32string_view text, std::string* bytes) {
  bytes->clear();
  for (char32_t c : text) {
    if (c > 0xFFFF) return false;
    int32_t code = cp932::FromUnicode(static_cast<char16_t>(c));
    if (code < 0) return false;
    if (code >= 0x100) bytes->push_back(static_cast<char>(code >> 8));
    bytes->push_back(static_cast<char>(code & 0xFF));
  }
  return true;
}

}  // namespace mkdict
