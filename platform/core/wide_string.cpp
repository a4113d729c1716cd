// The C runtime's wide-string helpers that the program calls.
#include <climits>
#include <limits>

#include "platform/win32_system.h"

namespace {

WCHAR FoldCase(WCHAR unit) { return unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit; }

bool IsBlank(WCHAR unit) {
  return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r' || unit == '\v' ||
         unit == '\f';
}

}  // namespace

int _wcsicmp(const WCHAR* left, const WCHAR* right) {
  if (left == nullptr || right == nullptr) return INT_MAX;
  for (;; ++left, ++right) {
    WCHAR a = FoldCase(*left);
    WCHAR b = FoldCase(*right);
    if (a != b) return a < b ? -1 : 1;
    if (a == 0) return 0;
  }
}

LONG _wtol(const WCHAR* text) {
  if (text == nullptr) return 0;
  while (IsBlank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // Past LONG's range the value stays at the bound.
  constexpr long long kMax = std::numeric_limits<LONG>::max();
  constexpr long long kLimit = kMax + 1;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<LONG>(-value);
  return static_cast<LONG>(value > kMax ? kMax : value);
}
