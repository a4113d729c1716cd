/*
 * Carries UTF-16 text to and from the clipboard through the Win32 calls, closing it again on each
 * path once it was opened.
 */
#include "tools/hanaboe-device/driver_clipboard.h"

#include <algorithm>
#include <cstring>

#include "platform/win32_clipboard.h"
#include "platform/win32_memory.h"

namespace frontend {

bool PutClipboardText(const std::u16string& text) {
  if (!OpenClipboard(nullptr)) return false;
  HLOCAL block = LocalAlloc(LMEM_FIXED, (text.size() + 1) * sizeof(char16_t));
  bool put = false;
  // The old contents go only once the new block exists, so a failed allocation leaves them in
  // place.
  if (block != nullptr && EmptyClipboard()) {
    std::memcpy(block, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  }
  if (!put && block != nullptr) LocalFree(block);  // a refused block stays ours
  CloseClipboard();
  return put;
}

std::optional<std::u16string> ClipboardText() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::u16string> text;
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (block != nullptr) {
    const auto* units = static_cast<const char16_t*>(block);
    const size_t capacity = LocalSize(static_cast<HLOCAL>(block)) / sizeof(char16_t);
    // With no terminator found, the text ends at the block's capacity: 8 bytes give at most 4
    // units.
    text = std::u16string(units, std::find(units, units + capacity, u'\0'));
  }
  CloseClipboard();
  return text;
}

}  // namespace frontend
