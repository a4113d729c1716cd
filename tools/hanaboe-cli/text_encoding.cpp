#include "tools/hanaboe-cli/text_encoding.h"

#include <cstdint>

#include "encoding/cp932.h"
#include "encoding/utf16.h"
#include "encoding/utf8.h"

namespace cli_text {
namespace {

int HexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view sjis) {
  std::string out;
  size_t at = 0;
  while (at < sjis.size()) {
    unsigned char byte = static_cast<unsigned char>(sjis[at]);
    int32_t unit;
    if (cp932::IsLeadByte(byte)) {
      unit = -1;
      if (at + 1 < sjis.size()) {
        unit = cp932::ToUnicode(static_cast<uint16_t>(byte << 8 | static_cast<unsigned char>(sjis[at + 1])));
      }
      // Undecodable: only the lead byte is spent, its follower starts the next character.
      at += unit >= 0 ? 2 : 1;
    } else {
      unit = cp932::ToUnicode(byte);
      at += 1;
    }
    utf8::Append(out, unit >= 0 ? static_cast<char32_t>(unit) : utf8::kReplacement);
  }
  return out;
}

WordError Utf8ToCp932(std::string_view utf8, std::string* sjis) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const utf8::Decoded decoded = utf8::Decode(utf8, at);
    if (!decoded.wellFormed) return WordError::InvalidUtf8;
    at += decoded.length;
    const char32_t codePoint = decoded.codePoint;
    int32_t code = codePoint < 0x10000 ? cp932::FromUnicode(static_cast<char16_t>(codePoint)) : -1;
    if (code < 0) return WordError::NoCode;
    if (code >= 0x100) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  *sjis = std::move(out);
  return WordError::None;
}

std::string RepairUtf8(std::string_view bytes) {
  std::string out;
  for (size_t at = 0; at < bytes.size();) {
    const utf8::Decoded decoded = utf8::Decode(bytes, at);
    utf8::Append(out, decoded.codePoint);  // U+FFFD for the maximal subpart of a bad sequence
    at += decoded.length;
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  for (size_t at = 0; at < bytes.size();) {
    const utf8::Decoded decoded = utf8::Decode(bytes, at);
    utf16::Append(out, decoded.codePoint);
    at += decoded.wellFormed ? decoded.length : 1;  // one U+FFFD for each byte
  }
  return out;
}

std::string ToHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    unsigned char byte = static_cast<unsigned char>(c);
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
  }
  return out;
}

bool FromHex(std::string_view hex, std::string* bytes) {
  if (hex.size() % 2 != 0) return false;
  std::string out;
  for (size_t at = 0; at < hex.size(); at += 2) {
    int high = HexDigit(hex[at]);
    int low = HexDigit(hex[at + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<char>(high << 4 | low));
  }
  *bytes = std::move(out);
  return true;
}

}  // namespace cli_text
