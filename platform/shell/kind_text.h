// The delivery kind a test application answers the program's query with, as its command line
// gives it.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32_types.h"

namespace device {

// Blanks, an optional sign, decimal digits, blanks; an empty text gives 0. The answer is the
// number's low 32 bits sign-extended, as the handheld's 32-bit LRESULT holds it (so -1 and
// 4294967295 are the same answer); kindText is the number in decimal ("0" for an empty text).
// False for anything else and for a number outside -2147483648 .. 4294967295.
bool ParseKind(std::u16string_view text, LRESULT* answer, std::u16string* kindText);

// The number in decimal: u"-1".
std::u16string Decimal(long long value);

// For stderr: the text with anything but printable ASCII as '?'.
std::string Printable(std::u16string_view text);

}  // namespace device
