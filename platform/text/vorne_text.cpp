// The kanji text library's conversions between Shift-JIS (code page 932) and UTF-16; the
// per-character JIS conversion is vorne_jis.cpp.
//
// What cannot be converted: a Shift-JIS byte or pair without a code (an unassigned code, a lead
// byte with an invalid trail byte or none, the single bytes 0x80, 0xA0, 0xFD-0xFF) reads as
// U+FFFD, one per undecodable byte, the byte after such a lead byte being read afresh (85 40
// gives U+FFFD '@'); a UTF-16 unit without a code (U+00A5, U+203E, a lone surrogate) is written
// as '?', and so is a surrogate pair, which stands for one character.
#include "platform/vorne.h"
#include "encoding/cp932.h"
#include "encoding/utf16.h"

namespace {

constexpr WCHAR kReplacementCharacter = 0xFFFD;
constexpr char kUnencodable = '?';

}  // namespace

int VorneSjisToUnicode(const char* sjis, WCHAR* destination, int destinationBytes) {
  int capacity = destinationBytes / 2;  // units, the NUL included
  if (destination == nullptr || capacity < 1) return 0;
  int written = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(sjis != nullptr ? sjis : "");
  while (*bytes != 0 && written + 1 < capacity) {
    int32_t unit = -1;
    if (cp932::IsLeadByte(bytes[0]) && bytes[1] != 0) {
      unit = cp932::ToUnicode(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]));
      if (unit >= 0) ++bytes;
    } else if (!cp932::IsLeadByte(bytes[0])) {
      unit = cp932::ToUnicode(bytes[0]);
    }
    ++bytes;
    destination[written++] = unit >= 0 ? static_cast<WCHAR>(unit) : kReplacementCharacter;
  }
  destination[written] = 0;
  return written;
}

int VorneUnicodeToSjis(const WCHAR* text, char* destination, int destinationBytes) {
  if (destination == nullptr || destinationBytes < 1) return 0;
  int written = 0;
  const WCHAR* unit = text != nullptr ? text : u"";
  while (*unit != 0) {
    int32_t code;
    if (utf16::IsHighSurrogate(unit[0]) && utf16::IsLowSurrogate(unit[1])) {
      code = -1;
      ++unit;
    } else {
      code = cp932::FromUnicode(unit[0]);
    }
    ++unit;
    if (code < 0) code = kUnencodable;
    int length = code >= 0x100 ? 2 : 1;
    if (written + length + 1 > destinationBytes) break;  // never half a character
    if (length == 2) destination[written++] = static_cast<char>(code >> 8);
    destination[written++] = static_cast<char>(code & 0xFF);
  }
  destination[written] = 0;
  return written;
}
