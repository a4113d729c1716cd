// The device's clipboard as the driver reaches it: text put there as a peer application puts
// it (a CF_UNICODETEXT block with its terminator), and read back.
#pragma once

#include <optional>
#include <string>

namespace frontend {

// False when a program holds the clipboard open, or no memory is left for the block.
bool PutClipboardText(const std::u16string& text);
// The clipboard's text up to its terminator (never past its block); nothing when it holds no
// text or a program holds it open.
std::optional<std::u16string> ClipboardText();

}  // namespace frontend
