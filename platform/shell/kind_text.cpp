#include "shell/kind_text.h"

#include <cstdint>
#include <cstdio>

namespace device {
namespace {

bool IsBlank(WCHAR unit) { return unit == u' ' || unit == u'\t'; }

}  // namespace

std::u16string Decimal(long long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%lld", value);
  std::u16string text;
  for (const char* at = buffer; *at != 0; ++at) text += static_cast<WCHAR>(*at);
  return text;
}

bool ParseKind(std::u16string_view text, LRESULT* answer, std::u16string* kindText) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  const size_t start = at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
  long long value = 0;
  int digits = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at, ++digits) {
    value = value * 10 + (text[at] - u'0');
    if (value > 0xFFFFFFFFLL) return false;
  }
  const size_t end = at;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at != text.size()) return false;
  if (digits == 0) {
    if (end != start) return false;  // a sign alone
    *answer = 0;
    *kindText = u"0";
    return true;
  }
  if (negative) value = -value;
  if (value < INT32_MIN) return false;
  *answer = static_cast<LRESULT>(static_cast<int32_t>(static_cast<uint32_t>(value)));
  *kindText = Decimal(value);
  return true;
}

std::string Printable(std::u16string_view text) {
  std::string out;
  for (WCHAR unit : text) out += unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?';
  return out;
}

}  // namespace device
