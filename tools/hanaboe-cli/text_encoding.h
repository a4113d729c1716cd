// The texts hanaboe-cli reads and prints: the engine's Shift-JIS (code page 932) shown as
// UTF-8 or as hex, UTF-8 words turned into Shift-JIS, and UTF-8 input repaired or widened to
// UTF-16 for the device's paths.
#pragma once

#include <string>
#include <string_view>

namespace cli_text {

// Code page 932 bytes as UTF-8. Each byte that does not decode becomes one U+FFFD: a lead
// byte whose two-byte code is unassigned (or that ends the text) gives one U+FFFD, and the
// byte after it is read afresh: "\x85\x40" gives U+FFFD '@'.
std::string Cp932ToUtf8(std::string_view sjis);

// What UTF-8 to Shift-JIS can go wrong with.
enum class WordError {
  None,
  InvalidUtf8,  // not well-formed UTF-8
  NoCode,       // a character code page 932 cannot write (U+00A5, an emoji)
};

// Strict UTF-8 to code page 932; sjis holds the bytes only when the answer is None.
WordError Utf8ToCp932(std::string_view utf8, std::string* sjis);

// UTF-8 as it is, each maximal invalid subsequence replaced by one U+FFFD (the practice the
// Unicode standard recommends): "a\xE3\x81" gives "a" U+FFFD.
std::string RepairUtf8(std::string_view bytes);

// UTF-8 widened to UTF-16; each byte that is not part of a well-formed sequence becomes
// one U+FFFD, so it counts as one unit.
std::u16string Utf8ToUtf16(std::string_view bytes);

// Lowercase hex of every byte, no separators: "\x82\xa0" gives "82a0".
std::string ToHex(std::string_view bytes);
// Hex digits of either case in pairs back to bytes; false on an odd count or a non-digit.
bool FromHex(std::string_view hex, std::string* bytes);

}  // namespace cli_text
