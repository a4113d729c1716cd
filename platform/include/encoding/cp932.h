// Code page 932 (Microsoft's Shift-JIS) one character at a time. Where a character has two
// codes, the one Windows writes is chosen (as glibc's iconv CP932 does): the IBM extension
// 0xFA40-0xFC4B over the NEC-selected 0xED40-0xEEFC, the JIS X 0208 code over NEC row 13,
// NEC row 13 over the IBM extension.
#pragma once

#include <cstdint>

namespace cp932 {

// A Shift-JIS lead byte: 0x81-0x9F or 0xE0-0xFC.
inline bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The UTF-16 unit of a single-byte code (below 0x100) or of a double-byte code
// (lead << 8 | trail); -1 when the code is unassigned.
int32_t ToUnicode(uint16_t code);

// The code for a UTF-16 unit: below 0x100 a single byte, else lead << 8 | trail; -1 when
// the unit has no code (U+00A5 and U+203E among them).
int32_t FromUnicode(char16_t unit);

}  // namespace cp932
