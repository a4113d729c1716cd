// Reads the device's own state: the driver interface has no window list, task list or
// wake-up time, and the front ends need all three.
#include "tools/hanaboe-device/device_internals.h"

#include "platform/device_state.h"
#include "platform/window_frame.h"

namespace frontend {

std::vector<HWND> LiveWindows() {
  std::vector<HWND> windows;
  device::DeviceState* booted = device::Booted();
  if (booted == nullptr) return windows;
  for (const auto& window : booted->windows.all()) {
    if (window->alive) windows.push_back(window->handle);
  }
  return windows;
}

std::vector<TaskView> Tasks() {
  std::vector<TaskView> tasks;
  device::DeviceState* booted = device::Booted();
  if (booted == nullptr) return tasks;
  for (const auto& task : booted->scheduler.tasks()) {
    const bool ended = task->state == device::TaskState::kEnded;
    tasks.push_back(TaskView{task->id, task->name, ended, ended ? task->exitCode : 0});
  }
  return tasks;
}

std::optional<DWORD> NextWakeUp() {
  device::DeviceState* booted = device::Booted();
  if (booted == nullptr) return std::nullopt;
  std::optional<uint64_t> earliest;
  for (const auto& task : booted->scheduler.tasks()) {
    if (task->state != device::TaskState::kWaiting || (task->wakeMask & device::kWakeTime) == 0) {
      continue;
    }
    if (!earliest || task->wakeAt < *earliest) earliest = task->wakeAt;
  }
  if (!earliest) return std::nullopt;
  return static_cast<DWORD>(*earliest);
}

RECT CaptionButtonOnScreen(HWND window, CaptionButtonKind kind) {
  device::DeviceState* booted = device::Booted();
  device::Window* found = booted != nullptr ? booted->windows.Find(window) : nullptr;
  if (found == nullptr) return RECT{};
  return device::CaptionButtonRect(found, kind == CaptionButtonKind::kOk
                                              ? device::CaptionButton::kOk
                                              : device::CaptionButton::kClose);
}

}  // namespace frontend
