#include "tools/hanaboe-cli/decimal_argument.h"

#include <limits>

namespace cli_number {
namespace {

// The digits' value, saturated at limit; false when text is empty or holds a non-digit.
bool ParseDigits(std::string_view text, int64_t limit, int64_t* value) {
  if (text.empty()) return false;
  int64_t sum = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') return false;
    sum = sum * 10 + (digit - '0');
    if (sum > limit) sum = limit;
  }
  *value = sum;
  return true;
}

}  // namespace

bool ParseUnsigned(std::string_view text, int32_t max, int32_t* value) {
  int64_t number;
  // Saturating one above max keeps an over-long number out of range.
  if (!ParseDigits(text, static_cast<int64_t>(max) + 1, &number) || number > max) return false;
  *value = static_cast<int32_t>(number);
  return true;
}

bool ParseClampedSigned(std::string_view text, int32_t* value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  constexpr int64_t kMagnitudeLimit = -static_cast<int64_t>(std::numeric_limits<int32_t>::min());
  int64_t magnitude;
  if (!ParseDigits(text, kMagnitudeLimit, &magnitude)) return false;
  int64_t number = negative ? -magnitude : magnitude;
  if (number > std::numeric_limits<int32_t>::max()) number = std::numeric_limits<int32_t>::max();
  *value = static_cast<int32_t>(number);
  return true;
}

}  // namespace cli_number
