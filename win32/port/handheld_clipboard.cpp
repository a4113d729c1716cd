// The handheld's memory blocks are all fixed (LocalAlloc knows only LMEM_FIXED), so a block's
// handle is its address: the program hands SetClipboardData a LocalAlloc block, reads
// GetClipboardData's handle as the text itself and measures it with LocalSize. The desktop's
// clipboard asks for moveable blocks (SetClipboardData page: "allocated by the GlobalAlloc
// function with the GMEM_MOVEABLE flag") and may answer one, whose handle is no address.
//
// - SetClipboardData: the fixed block is copied into a moveable one for the clipboard and then
//   freed, as the clipboard would free it; a refused block stays the caller's, untouched.
// - GetClipboardData: answers the block's address, locked until CloseClipboard.
// - LocalSize: takes a block's address as well as its handle (LocalHandle finds the handle).
#include "platform/win32.h"

#include <cstring>

#undef SetClipboardData
#undef GetClipboardData
#undef CloseClipboard
#undef LocalSize

namespace {
HGLOBAL lockedData = nullptr;  // the block GetClipboardData answered, while the clipboard is open
}

HANDLE HandheldSetClipboardData(UINT format, HANDLE memory) {
  if (memory == nullptr) return SetClipboardData(format, nullptr);
  const SIZE_T size = LocalSize(LocalHandle(memory));
  HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, size);
  void* copy = moveable != nullptr ? GlobalLock(moveable) : nullptr;
  if (copy == nullptr) {
    if (moveable != nullptr) GlobalFree(moveable);
    return nullptr;
  }
  std::memcpy(copy, memory, size);
  GlobalUnlock(moveable);
  if (SetClipboardData(format, moveable) == nullptr) {
    GlobalFree(moveable);
    return nullptr;
  }
  LocalFree(memory);
  return memory;  // not to be used again: the block handed over is the system's
}

HANDLE HandheldGetClipboardData(UINT format) {
  HANDLE data = GetClipboardData(format);
  if (data == nullptr) return nullptr;
  void* address = GlobalLock(data);
  if (address != nullptr && lockedData == nullptr) {
    lockedData = data;
  } else if (address != nullptr) {
    GlobalUnlock(data);  // one lock kept; the block stays put while the clipboard is open
  }
  return address;
}

BOOL HandheldCloseClipboard() {
  if (lockedData != nullptr) GlobalUnlock(lockedData);
  lockedData = nullptr;
  return CloseClipboard();
}

SIZE_T HandheldLocalSize(HLOCAL memory) { return LocalSize(LocalHandle(memory)); }
