// Code page 932 both ways. Double-byte codes come from a table generated from glibc's iconv
// (tools/cp932-table/generate.py); single bytes follow a rule. The encoder is the inverse of
// the table, built once, plus the JIS X 0208 spellings (encoding/jis_pairs.h), which iconv
// also writes: U+301C takes the code of U+FF5E.
#include <array>

#include "encoding/cp932.h"
#include "encoding/jis_pairs.h"

namespace cp932 {
namespace {

#include "text/cp932_data.inc"

constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;
constexpr uint16_t kNoCode = 0xFFFF;  // never a code: 0xFF is no lead byte

// Row of kDoubleByteUnits for a lead byte.
int LeadRow(int lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

int32_t SingleByteUnit(int byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xA1 && byte <= 0xDF) return 0xFF61 + (byte - 0xA1);  // half-width katakana
  return -1;
}

// The NEC-selected IBM extension rows repeat characters that have another code; Windows
// writes the other one.
bool IsNecSelectedRow(int lead) { return lead == 0xED || lead == 0xEE; }

struct EncodeTable {
  std::array<uint16_t, 0x10000> codes;  // codes[0x611B] == 0x88A4 (愛)

  EncodeTable() {
    codes.fill(kNoCode);
    for (int byte = 0; byte < 0x100; ++byte) {
      int32_t unit = SingleByteUnit(byte);
      if (unit >= 0) codes[unit] = static_cast<uint16_t>(byte);
    }
    // Ascending codes: the lower code wins, except over a NEC-selected one.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        uint16_t unit = kDoubleByteUnits[LeadRow(lead)][trail - kFirstTrail];
        if (unit == 0) continue;
        uint16_t held = codes[unit];
        if (held == kNoCode || (IsNecSelectedRow(held >> 8) && !IsNecSelectedRow(lead))) {
          codes[unit] = static_cast<uint16_t>(lead << 8 | trail);
        }
      }
    }
    for (const JisPair& pair : kJisPairs) codes[pair.jis] = codes[pair.codePage];
  }
};

}  // namespace

int32_t ToUnicode(uint16_t code) {
  if (code < 0x100) return SingleByteUnit(code);
  int lead = code >> 8;
  int trail = code & 0xFF;
  if (!IsLeadByte(static_cast<unsigned char>(lead)) || trail < kFirstTrail || trail > kLastTrail) {
    return -1;
  }
  uint16_t unit = kDoubleByteUnits[LeadRow(lead)][trail - kFirstTrail];
  return unit == 0 ? -1 : unit;
}

int32_t FromUnicode(char16_t unit) {
  static const EncodeTable table;
  uint16_t code = table.codes[unit];
  return code == kNoCode ? -1 : code;
}

}  // namespace cp932
