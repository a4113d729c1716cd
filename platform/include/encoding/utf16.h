// UTF-16 surrogate pairs: two units that make one character above U+FFFF. A surrogate that
// is not half of a pair (a lone surrogate) is taken as a character of its own, one unit long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf16 {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The code point a high and a low surrogate stand for together.
constexpr char32_t CombineSurrogates(char16_t high, char16_t low) {
  return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (low - 0xDC00);
}

// True when text[at] and text[at + 1] are a surrogate pair.
inline bool IsPairAt(std::u16string_view text, size_t at) {
  return at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]);
}

// The units of the character that starts at text[at] (at < size): 2 for a pair, else 1.
inline size_t UnitsAt(std::u16string_view text, size_t at) { return IsPairAt(text, at) ? 2 : 1; }

// The units of the character that ends just before text[end] (0 < end <= size).
inline size_t UnitsBefore(std::u16string_view text, size_t end) {
  return end >= 2 && IsPairAt(text, end - 2) ? 2 : 1;
}

// The code point of the character at text[at]: a pair's, or the unit itself.
inline char32_t CodePointAt(std::u16string_view text, size_t at) {
  return IsPairAt(text, at) ? CombineSurrogates(text[at], text[at + 1]) : text[at];
}

// Appends a code point (at most U+10FFFF) as one unit or as a surrogate pair.
inline void Append(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
    return;
  }
  codePoint -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
  out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// True when every surrogate in text is half of a pair, so that the text has a UTF-8 form.
inline bool IsWellFormed(std::u16string_view text) {
  for (size_t at = 0; at < text.size(); at += UnitsAt(text, at)) {
    if (IsSurrogate(text[at]) && !IsPairAt(text, at)) return false;
  }
  return true;
}

}  // namespace utf16
