// What a front end sees of the booted device besides the Win32 calls: every window, every task,
// when the next sleeper wakes, where caption buttons lie. Read it from the driver while the
// device is idle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/device.h"
#include "platform/win32_types.h"

namespace device {

// The live windows, top-level and child, oldest first (handles grow with each window made).
std::vector<HWND> LiveWindows();

struct TaskView {
  TaskId id;
  std::string name;  // the program's: "notepad"
  bool ended;
  int exitCode;  // once ended
};
// Every task started since the boot, in the order started.
std::vector<TaskView> Tasks();

// The device time at which the earliest sleeping task wakes; nothing when none sleeps.
std::optional<DWORD> NextWakeUp();

enum class CaptionButtonKind { kOk, kClose };
// The caption button's rectangle on the screen; empty when the window has no such button.
RECT CaptionButtonOnScreen(HWND window, CaptionButtonKind kind);

}  // namespace device
