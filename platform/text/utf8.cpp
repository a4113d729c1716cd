/*
 * Converts between UTF-8 and UTF-16 one code point at a time, and the two directions treat bad
 * input differently. ToUtf16 walks the bytes with Decode and gives up at the first ill-formed
 * sequence, while FromUtf16 writes kReplacement for a lone surrogate and carries on.
 */
#include "encoding/utf8.h"

#include "encoding/utf16.h"

namespace utf8 {

// Writes the shortest form and does not check codePoint, so callers must not pass surrogates or
// values above U+10FFFF. U+3042 becomes E3 81 82: its top 4 bits, then 6, then 6.
void Append(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Requires at < bytes.size(). On failure the length covers only the bytes accepted before the bad
// one, and at least the first: E3 81 41 gives 2, so a caller stepping by it reads 41 afresh.
Decoded Decode(std::string_view bytes, size_t at) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  if (first < 0x80) return {first, 1, true};
  // The second byte's range excludes overlong forms, surrogates and code points above
  // U+10FFFF, so a sequence is well-formed exactly when each byte is in its range.
  int following;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t value;
  if (first >= 0xC2 && first <= 0xDF) {
    following = 1;
    value = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    following = 2;
    value = first & 0x0F;
    // E0 80 AF would spell U+002F in three bytes; starting at A0 makes U+0800 the smallest value.
    if (first == 0xE0) low = 0xA0;
    // ED A0 would begin U+D800; stopping at 9F makes U+D7FF the largest value for this lead.
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    following = 3;
    value = first & 0x07;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  size_t next = at + 1;
  for (int k = 0; k < following; ++k, ++next) {
    if (next >= bytes.size()) return {kReplacement, next - at, false};
    const auto byte = static_cast<unsigned char>(bytes[next]);
    if (byte < low || byte > high) return {kReplacement, next - at, false};
    value = value << 6 | (byte & 0x3F);
    // Only the second byte has a narrowed range; later ones take the full 80 to BF.
    low = 0x80;
    high = 0xBF;
  }
  return {value, next - at, true};
}

bool ToUtf16(std::string_view bytes, std::u16string& out) {
  out.clear();
  for (size_t at = 0; at < bytes.size();) {
    const Decoded decoded = Decode(bytes, at);
    // out keeps the text converted so far, so the result must be checked before out is taken as
    // complete.
    if (!decoded.wellFormed) return false;
    utf16::Append(out, decoded.codePoint);
    at += decoded.length;
  }
  return true;
}

std::string FromUtf16(std::u16string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    // CodePointAt returns a lone surrogate's own value, which Append would turn into three bytes
    // that Decode rejects.
    const bool lone = utf16::IsSurrogate(text[at]) && !utf16::IsPairAt(text, at);
    Append(out, lone ? kReplacement : utf16::CodePointAt(text, at));
    at += utf16::UnitsAt(text, at);
  }
  return out;
}

}  // namespace utf8
