// UTF-8 (scripts, the command line, the host's clipboard) to and from the device's UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

// False for bytes that are not well-formed UTF-8 (an overlong form, a surrogate, a cut
// sequence); out then holds what came before them.
bool Utf8ToUtf16(std::string_view utf8, std::u16string& out);
// A lone surrogate becomes U+FFFD, so anything the device holds can be printed.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace frontend
