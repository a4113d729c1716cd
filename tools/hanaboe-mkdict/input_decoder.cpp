#include "input_decoder.h"

#include <cstdint>
#include <vector>

namespace mkdict {

namespace {

// glibc names EUC-JIS-2004 by the standard whose planes it lays out.
const char* IconvName(InputEncoding encoding) {
  return encoding == InputEncoding::kEucJis2004 ? "EUC-JISX0213" : EncodingName(encoding);
}

}  // namespace

const char* EncodingName(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::kEucJp: return "EUC-JP";
    case InputEncoding::kEucJis2004: return "EUC-JIS-2004";
    default: return "UTF-8";
  }
}

InputDecoder::InputDecoder(InputEncoding encoding)
    : converter_(iconv_open("UTF-32LE", IconvName(encoding))) {}

InputDecoder::~InputDecoder() {
  if (ok()) iconv_close(converter_);
}

bool InputDecoder::ok() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

bool InputDecoder::Decode(std::string_view bytes, std::u32string* text) {
  text->clear();
  if (!ok()) return false;
  if (bytes.empty()) return true;
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);
  // Each input byte gives at most one code point of four bytes (a JIS X 0213 character that
  // decodes to two, a kana with a combining mark, takes two bytes).
  std::vector<char> output(bytes.size() * 4);
  std::string input(bytes);
  char* in = input.data();
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  if (iconv(converter_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) return false;
  // A sequence cut off at the end of the bytes is invalid too.
  if (inLeft != 0) return false;
  size_t written = output.size() - outLeft;
  for (size_t at = 0; at + 4 <= written; at += 4) {
    const auto* unit = reinterpret_cast<const unsigned char*>(output.data() + at);
    text->push_back(static_cast<char32_t>(unit[0] | unit[1] << 8 | unit[2] << 16 |
                                          static_cast<uint32_t>(unit[3]) << 24));
  }
  return true;
}

}  // namespace mkdict
