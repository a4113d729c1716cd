// The kanji text library's conversions on Windows: Shift-JIS to and from UTF-16 through the
// system's code page 932 (MultiByteToWideChar, WideCharToMultiByte). The per-character JIS
// conversion is the device's library's own (platform/text/vorne_jis.cpp).
//
// What cannot be converted is the system's to spell: an undecodable byte reads as the code
// page's default character, a unit without a code (U+00A5, U+203E, a lone surrogate) is written
// as '?' (best-fit mappings are refused, so U+00A5 does not become a backslash). The characters
// JIS X 0208 spells otherwise (U+301C WAVE DASH for the code page's U+FF5E) are written as the
// code page's, as the device's library writes them: Windows's table has no code for them.
#include <string>

#include "platform/vorne.h"
#include "encoding/jis_pairs.h"

namespace {

constexpr UINT kCodePage = 932;

}  // namespace

int VorneSjisToUnicode(const char* sjis, WCHAR* destination, int destinationBytes) {
  const int capacity = destinationBytes / 2;  // units, the NUL included
  if (destination == nullptr || capacity < 1) return 0;
  if (sjis == nullptr) sjis = "";
  const int units = MultiByteToWideChar(kCodePage, 0, sjis, -1, nullptr, 0);  // NUL included
  std::wstring text(units > 0 ? units : 1, L'\0');
  if (units > 0) MultiByteToWideChar(kCodePage, 0, sjis, -1, text.data(), units);
  // Code page 932 has no character above U+FFFF, so a cut never splits a surrogate pair.
  int written = 0;
  while (text[written] != 0 && written + 1 < capacity) {
    destination[written] = text[written];
    ++written;
  }
  destination[written] = 0;
  return written;
}

int VorneUnicodeToSjis(const WCHAR* text, char* destination, int destinationBytes) {
  if (destination == nullptr || destinationBytes < 1) return 0;
  std::wstring units;
  for (const WCHAR* unit = text != nullptr ? text : L""; *unit != 0; ++unit) {
    units += static_cast<WCHAR>(cp932::ToCodePageSpelling(*unit));
  }
  const int bytes = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, units.c_str(), -1, nullptr,
                                        0, nullptr, nullptr);
  std::string sjis(bytes > 0 ? bytes : 1, '\0');
  if (bytes > 0) {
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, units.c_str(), -1, sjis.data(), bytes,
                        nullptr, nullptr);
  }
  int written = 0;
  while (sjis[written] != 0) {
    const int length = IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(sjis[written])) ? 2 : 1;
    if (written + length + 1 > destinationBytes) break;  // never half a character
    for (int i = 0; i < length; ++i, ++written) destination[written] = sjis[written];
  }
  destination[written] = 0;
  return written;
}
