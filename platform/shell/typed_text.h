// A plain text as the built-in applications edit it from the keyboard: typed characters go at
// the end, Backspace takes the last character back (a line break and a surrogate pair count as
// one), Enter breaks the line with "\r\n", Ctrl+V (WM_CHAR 22) appends the clipboard's
// CF_UNICODETEXT; other control characters type nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32_types.h"

namespace device {

// Applies one WM_CHAR to text; window opens the clipboard for a paste. True when the text may
// have changed.
bool TypeCharacter(std::u16string& text, WCHAR character, HWND window);

// Appends the clipboard's text up to its terminator, read only within its block (a block
// without a terminator ends where it ends). False when the clipboard could not be opened.
bool AppendClipboardText(std::u16string& text, HWND window);

// The text's lines; "\r\n", a lone "\n" and a lone "\r" each end one. An empty text is one
// empty line.
std::vector<std::u16string_view> TextLines(const std::u16string& text);

}  // namespace device
