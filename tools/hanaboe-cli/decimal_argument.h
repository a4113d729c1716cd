// Decimal numbers as hanaboe-cli accepts them on its command line and in its operations.
// Leading zeros are allowed everywhere ("007" is 7).
#pragma once

#include <cstdint>
#include <string_view>

namespace cli_number {

// Digits only, no sign, from 0 to max; false for anything else ("", "+1", "65536" with max
// 65535). Any number of digits is read without overflow.
bool ParseUnsigned(std::string_view text, int32_t max, int32_t* value);

// Digits with an optional '+' or '-', clamped to the signed 32-bit range
// ("-99999999999" gives INT32_MIN); false when it is not such a number ("", "-", "1x").
bool ParseClampedSigned(std::string_view text, int32_t* value);

}  // namespace cli_number
