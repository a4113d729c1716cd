// JSON string literals for hanaboe-cli's output lines.
#pragma once

#include <string>
#include <string_view>

namespace cli_json {

// Appends text (UTF-8) as a quoted JSON string: '"' as \", '\' as \\, U+0000-U+001F and
// U+007F as \u00xx in lowercase hex (a line feed is \u000a, never \n); all else as it is.
void AppendString(std::string* out, std::string_view text);

}  // namespace cli_json
