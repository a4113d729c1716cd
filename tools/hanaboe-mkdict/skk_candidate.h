// One candidate of an SKK entry (a piece of its field between two slashes) turned into the
// code page 932 bytes of a dictionary candidate, or the reason it is dropped.
#pragma once

#include <string>
#include <string_view>

namespace mkdict {

enum class CandidateVerdict {
  kKept,
  kEmpty,          // nothing before the annotation: "/;note/"
  kLispForm,       // "(skk-current-date)", or a concat form that is not only string literals
  kBadCharacter,   // a slash or a control character: (concat "a\057b")
  kNotInCodePage,  // a character without a code page 932 code: "¥"
  kTooLong,        // over 255 bytes in code page 932
};

// The text of piece: the annotation (from the first ';') cut off, then a concat form of
// string literals decoded.
CandidateVerdict ConvertCandidate(std::u32string_view piece, std::string* bytes);

// The text of (concat "..." ...) whose only content is string literals separated by white
// space, with the escapes \NNN (one to three octal digits: that code point), \" and \\;
// false for any other form.
bool DecodeConcat(std::u32string_view form, std::u32string* text);

}  // namespace mkdict
