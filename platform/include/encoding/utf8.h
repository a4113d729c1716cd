// UTF-8, for everything that turns the device's UTF-16 into host text and back: paths and
// folder listings, the registry hive, scripts, the tools' input and output.
//
// Well-formed is what the Unicode standard calls so: the shortest form of a code point, no
// surrogate code point (U+D800-U+DFFF), nothing above U+10FFFF, no sequence cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of a code point that is no surrogate and at most U+10FFFF.
void Append(std::string& out, char32_t codePoint);

// One step of a decoder at bytes[at] (at < size).
struct Decoded {
  char32_t codePoint;  // U+FFFD for an ill-formed sequence
  size_t length;       // the bytes taken, at least one
  bool wellFormed;
};
// A well-formed sequence gives its code point and length. An ill-formed one gives the length
// of its maximal subpart (the longest start of a well-formed sequence there, at least one byte),
// so a decoder that replaces each by one U+FFFD follows the Unicode standard's practice:
// "\xE3\x81" is one U+FFFD, "\xC0\xAF" (overlong) and "\xED\xA0\x80" (a surrogate) one per byte.
Decoded Decode(std::string_view bytes, size_t at);

// Strict UTF-8 to UTF-16: false at the first ill-formed sequence, out then holding the
// characters before it.
bool ToUtf16(std::string_view bytes, std::u16string& out);

// UTF-16 to UTF-8, a lone surrogate written as U+FFFD. Where such text must be refused
// instead, utf16::IsWellFormed tells first.
std::string FromUtf16(std::u16string_view text);

}  // namespace utf8
