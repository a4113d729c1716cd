#include "shell/typed_text.h"

#include <algorithm>

#include "encoding/utf16.h"
#include "platform/win32_clipboard.h"
#include "platform/win32_memory.h"

namespace device {
namespace {

constexpr WCHAR kBackspace = 8;
constexpr WCHAR kEnter = 13;
constexpr WCHAR kCtrlV = 22;

void Backspace(std::u16string& text) {
  if (text.empty()) return;
  const size_t size = text.size();
  const bool lineBreak = size >= 2 && text[size - 2] == u'\r' && text[size - 1] == u'\n';
  text.resize(size - (lineBreak ? size_t{2} : utf16::UnitsBefore(text, size)));
}

}  // namespace

bool AppendClipboardText(std::u16string& text, HWND window) {
  if (!OpenClipboard(window)) return false;
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (block != nullptr) {
    const auto* units = static_cast<const WCHAR*>(block);
    const size_t capacity = LocalSize(static_cast<HLOCAL>(block)) / sizeof(WCHAR);
    text.append(units, std::find(units, units + capacity, u'\0'));
  }
  CloseClipboard();
  return true;
}

bool TypeCharacter(std::u16string& text, WCHAR character, HWND window) {
  switch (character) {
    case kBackspace:
      Backspace(text);
      return true;
    case kEnter:
      text += u"\r\n";
      return true;
    case kCtrlV:
      return AppendClipboardText(text, window);
    default:
      // Other control characters (Ctrl with a letter, Escape, Tab) type nothing.
      if (character < 0x20 || character == 0x7F) return false;
      text += character;
      return true;
  }
}

std::vector<std::u16string_view> TextLines(const std::u16string& text) {
  std::vector<std::u16string_view> lines;
  const std::u16string_view all(text);
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != u'\r' && all[i] != u'\n') continue;
    lines.push_back(all.substr(start, i - start));
    if (all[i] == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(all.substr(start));
  return lines;
}

}  // namespace device
