// TranslateAcceleratorW over a table in its resource form.
#include "input/keyboard.h"
#include "platform/win32_input.h"
#include "platform/win32_message.h"
#include "platform/win32_system.h"
#include "platform/win32_window.h"

namespace {

bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Whether the message is the entry's keystroke.
bool Matches(const ACCELTABLEENTRY& entry, const MSG& msg) {
  BYTE flags = static_cast<BYTE>(entry.fFlags & 0xFF);
  bool alt = (msg.lParam & device::kKeyDataAlt) != 0;
  if (flags & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (entry.wAnsi != msg.wParam) return false;
    return ((flags & FSHIFT) != 0) == IsDown(VK_SHIFT) &&
           ((flags & FCONTROL) != 0) == IsDown(VK_CONTROL) && ((flags & FALT) != 0) == alt;
  }
  // A character entry: the character typed, with Alt exactly when the entry says so.
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  return entry.wAnsi == (msg.wParam & 0xFFFF) && ((flags & FALT) != 0) == alt;
}

}  // namespace

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg) {
  if (table == nullptr) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  if (msg == nullptr) return 0;
  const auto* entry = reinterpret_cast<const ACCELTABLEENTRY*>(table);
  for (;; ++entry) {
    if (Matches(*entry, *msg)) {
      if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
      SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry->wId, 1), 0);
      return 1;
    }
    if (entry->fFlags & FLASTENTRY) return 0;
  }
}
