// The clipboard of the booted device: who holds it open, and its CF_UNICODETEXT block.
#pragma once

#include "platform/win32_memory.h"

namespace device {

struct Task;

struct ClipboardState {
  ClipboardState() = default;
  ClipboardState(const ClipboardState&) = delete;
  ClipboardState& operator=(const ClipboardState&) = delete;
  // The block is the clipboard's: it goes with the device.
  ~ClipboardState() { LocalFree(text); }

  Task* openBy = nullptr;  // the task holding it open (the driver too), or null
  HLOCAL text = nullptr;  // the CF_UNICODETEXT block, a LocalAlloc block the clipboard frees
};

}  // namespace device
