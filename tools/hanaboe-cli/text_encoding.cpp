#include "tools/hanaboe-cli/text_encoding.h"

#include <cstdint>

#include "encoding/cp932.h"
#include "encoding/utf8.h"

namespace cli_text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One step of a UTF-8 decoder. On a well-formed sequence at text[at] it stores the code point
// and answers the sequence's length; otherwise it answers minus the length of the maximal
// subpart (the longest start of a well-formed sequence there, at least one byte).
int DecodeUtf8(std::string_view text, size_t at, char32_t* codePoint) {
  unsigned char first = static_cast<unsigned char>(text[at]);
  if (first < 0x80) {
    *codePoint = first;
    return 1;
  }
  int following;           // continuation bytes the sequence needs
  unsigned char low = 0x80;   // range of the second byte, which excludes overlong forms,
  unsigned char high = 0xBF;  // surrogates and code points above U+10FFFF
  char32_t value;
  if (first >= 0xC2 && first <= 0xDF) {
    following = 1;
    value = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    following = 2;
    value = first & 0x0F;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    following = 3;
    value = first & 0x07;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  size_t next = at + 1;
  for (int k = 0; k < following; ++k, ++next) {
    if (next >= text.size()) return -static_cast<int>(next - at);
    unsigned char byte = static_cast<unsigned char>(text[next]);
    if (byte < low || byte > high) return -static_cast<int>(next - at);
    value = value << 6 | (byte & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  *codePoint = value;
  return following + 1;
}

void AppendUtf8(std::string* out, char32_t codePoint) { device::AppendUtf8(*out, codePoint); }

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
    AppendUtf8(&out, unit >= 0 ? static_cast<char32_t>(unit) : kReplacement);
  }
  return out;
}

WordError Utf8ToCp932(std::string_view utf8, std::string* sjis) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    char32_t codePoint;
    int length = DecodeUtf8(utf8, at, &codePoint);
    if (length < 0) return WordError::InvalidUtf8;
    at += static_cast<size_t>(length);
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
    char32_t codePoint;
    int length = DecodeUtf8(bytes, at, &codePoint);
    if (length > 0) {
      out.append(bytes.substr(at, static_cast<size_t>(length)));
      at += static_cast<size_t>(length);
    } else {
      AppendUtf8(&out, kReplacement);
      at += static_cast<size_t>(-length);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  for (size_t at = 0; at < bytes.size();) {
    char32_t codePoint;
    int length = DecodeUtf8(bytes, at, &codePoint);
    if (length < 0) {
      out.push_back(static_cast<char16_t>(kReplacement));
      at += 1;
    } else if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
      at += static_cast<size_t>(length);
    } else {
      out.push_back(static_cast<char16_t>(codePoint));
      at += static_cast<size_t>(length);
    }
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
