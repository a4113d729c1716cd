// Decodes the bytes of an SKK dictionary into Unicode code points with glibc's iconv.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace mkdict {

enum class InputEncoding {
  kEucJp,       // JIS X 0208 and JIS X 0212 (the 0x8F prefix), as Debian's skkdic ships them
  kEucJis2004,  // JIS X 0213 planes 1 and 2 (the 0x8F prefix), as some of skkdic-extra's are
  kUtf8,
};

// "EUC-JP", "EUC-JIS-2004" or "UTF-8", as messages name it.
const char* EncodingName(InputEncoding encoding);

class InputDecoder {
 public:
  explicit InputDecoder(InputEncoding encoding);
  InputDecoder(const InputDecoder&) = delete;
  InputDecoder& operator=(const InputDecoder&) = delete;
  ~InputDecoder();

  // False when iconv has no converter for the encoding (glibc has all three).
  bool ok() const;

  // The code points of bytes; false when the bytes are not valid text in the encoding.
  bool Decode(std::string_view bytes, std::u32string* text);

 private:
  iconv_t converter_;
};

}  // namespace mkdict
