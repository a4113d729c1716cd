#include "skk_candidate.h"

#include "cp932_encoding.h"
#include "dictionary/dictionary_format.h"

namespace mkdict {
namespace {

bool IsWhiteSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsOctalDigit(char32_t c) { return c >= U'0' && c <= U'7'; }

// Reads the string literal whose opening quote is at form[at - 1]; moves at past its closing
// quote.
bool ReadLiteral(std::u32string_view form, size_t& at, std::u32string* text) {
  while (at < form.size()) {
    char32_t c = form[at++];
    if (c == U'"') return true;
    if (c != U'\\') {
      text->push_back(c);
      continue;
    }
    if (at == form.size()) return false;
    if (form[at] == U'"' || form[at] == U'\\') {
      text->push_back(form[at++]);
      continue;
    }
    if (!IsOctalDigit(form[at])) return false;
    char32_t value = 0;
    for (int digits = 0; digits < 3 && at < form.size() && IsOctalDigit(form[at]); ++digits) {
      value = value * 8 + (form[at++] - U'0');
    }
    text->push_back(value);
  }
  return false;  // no closing quote
}

}  // namespace

bool DecodeConcat(std::u32string_view form, std::u32string* text) {
  constexpr std::u32string_view kHead = U"(concat";
  text->clear();
  if (!form.starts_with(kHead)) return false;
  size_t at = kHead.size();
  int literals = 0;
  for (;;) {
    size_t spaceStart = at;
    while (at < form.size() && IsWhiteSpace(form[at])) ++at;
    if (at == form.size()) return false;
    if (form[at] == U')') return literals > 0 && at + 1 == form.size();
    // Every literal follows white space: "(concatx" or "\"a\"\"b\"" are other forms.
    if (at == spaceStart || form[at] != U'"') return false;
    ++at;
    if (!ReadLiteral(form, at, text)) return false;
    ++literals;
  }
}

CandidateVerdict ConvertCandidate(std::u32string_view piece, std::string* bytes) {
  bytes->clear();
  std::u32string_view text = piece.substr(0, piece.find(U';'));
  std::u32string decoded;
  if (!text.empty() && text[0] == U'(') {
    if (!DecodeConcat(text, &decoded)) return CandidateVerdict::kLispForm;
    text = decoded;
  }
  if (text.empty()) return CandidateVerdict::kEmpty;
  for (char32_t c : text) {
    if (c == U'/' || c < 0x20) return CandidateVerdict::kBadCharacter;
  }
  if (!EncodeCp932(text, bytes)) return CandidateVerdict::kNotInCodePage;
  if (bytes->size() > static_cast<size_t>(kMaxCandidateBytes)) return CandidateVerdict::kTooLong;
  return CandidateVerdict::kKept;
}

}  // namespace mkdict
