#include "windowing/focus.h"

#include "core/device_state.h"
#include "windowing/message_queue.h"
#include "platform/win32_message.h"
#include "platform/win32_system.h"

namespace device {
namespace {

Window* Live(Window* window) { return window != nullptr && window->alive ? window : nullptr; }

HWND HandleOf(const Window* window) { return window != nullptr ? window->handle : nullptr; }

LPARAM AsLParam(const Window* window) { return reinterpret_cast<LPARAM>(HandleOf(window)); }

WPARAM AsWParam(const Window* window) { return reinterpret_cast<WPARAM>(HandleOf(window)); }

// The task whose windows the driver's questions are about: the foreground task.
Task* TaskAsked(DeviceState* device) {
  Task* self = device->scheduler.Current();
  if (!self->isDriver) return self;
  Window* front = Live(device->foreground);
  return front != nullptr ? front->task : nullptr;
}

// Activates a top-level window of a task: in the foreground when the task is the foreground
// task (or nothing is in front), silently for a task behind others.
void Activate(DeviceState* device, Task* task, Window* topLevel) {
  Window* front = Live(device->foreground);
  if (front == nullptr) {
    ChangeForeground(topLevel, WA_ACTIVE);
  } else if (front->task == task) {
    // Within the foreground task the window activated is the foreground window.
    device->foreground = topLevel;
    device->windows.BringToFront(topLevel);
    ActivateInTask(task, topLevel, WA_ACTIVE, nullptr);
  } else {
    task->active = topLevel;
  }
}

}  // namespace

void ActivateInTask(Task* task, Window* topLevel, WORD state, Window* other) {
  Window* previous = Live(task->active);
  if (previous == topLevel) return;
  task->active = topLevel;
  if (previous != nullptr) SendToWindow(previous, WM_ACTIVATE, WA_INACTIVE, AsLParam(topLevel));
  if (task->active != topLevel || !topLevel->alive) return;
  Window* from = previous != nullptr ? previous : Live(other);
  SendToWindow(topLevel, WM_ACTIVATE, MAKEWPARAM(state, 0), AsLParam(from));
}

void ChangeForeground(Window* topLevel, WORD state) {
  DeviceState* device = Booted();
  Window* old = Live(device->foreground);
  device->foreground = topLevel;
  device->windows.BringToFront(topLevel);
  if (old == nullptr || old->task != topLevel->task) {
    if (old != nullptr) {
      Task* losing = old->task;
      Window* active = Live(losing->active);
      Window* focus = Live(losing->focus);
      losing->active = nullptr;
      losing->focus = nullptr;
      if (active != nullptr) SendToWindow(active, WM_ACTIVATE, WA_INACTIVE, AsLParam(topLevel));
      if (focus != nullptr) SendToWindow(focus, WM_KILLFOCUS, 0, 0);
      if (device->foreground != topLevel || !topLevel->alive) return;
    }
    // The task comes to the front: its window is activated afresh.
    topLevel->task->active = nullptr;
  }
  ActivateInTask(topLevel->task, topLevel, state, old);
}

Window* MoveFocus(Task* task, Window* window) {
  DeviceState* device = Booted();
  if (window != nullptr) {
    Window* topLevel = WindowManager::TopLevel(window);
    if (Live(task->active) != topLevel) Activate(device, task, topLevel);
    if (!window->alive) return nullptr;
  }
  Window* previous = Live(task->focus);
  if (previous == window) return previous;
  task->focus = window;
  if (previous != nullptr) SendToWindow(previous, WM_KILLFOCUS, AsWParam(window), 0);
  if (window != nullptr && window->alive && task->focus == window) {
    SendToWindow(window, WM_SETFOCUS, AsWParam(previous), 0);
  }
  return previous;
}

void ForgetWindow(Window* window) {
  DeviceState* device = Booted();
  if (device->foreground == window) device->foreground = nullptr;
  if (device->stylusCapture == window) device->stylusCapture = nullptr;
  Task* task = window->task;
  if (task->active == window) task->active = nullptr;
  if (task->focus == window) task->focus = nullptr;
}

}  // namespace device

using device::Booted;
using device::DeviceState;
using device::Task;
using device::Window;

BOOL SetForegroundWindow(HWND window) {
  DeviceState* device = Booted();
  Window* found = device != nullptr ? device->windows.Find(window) : nullptr;
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  device::ChangeForeground(device::WindowManager::TopLevel(found), WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() {
  DeviceState* device = Booted();
  if (device == nullptr) return nullptr;
  return device::HandleOf(device::Live(device->foreground));
}

HWND SetActiveWindow(HWND window) {
  DeviceState* device = Booted();
  Window* found = device != nullptr ? device->windows.Find(window) : nullptr;
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  Window* topLevel = device::WindowManager::TopLevel(found);
  Task* task = topLevel->task;
  Window* previous = device::Live(task->active);
  if (previous != topLevel) device::Activate(device, task, topLevel);
  // A child given here takes the focus, as the handheld's system does.
  if (found != topLevel && found->alive) device::MoveFocus(task, found);
  return device::HandleOf(previous);
}

HWND GetActiveWindow() {
  DeviceState* device = Booted();
  Task* task = device != nullptr ? device::TaskAsked(device) : nullptr;
  return task != nullptr ? device::HandleOf(device::Live(task->active)) : nullptr;
}

HWND SetFocus(HWND window) {
  DeviceState* device = Booted();
  if (device == nullptr) return nullptr;
  Task* self = device->scheduler.Current();
  if (window == nullptr) {
    if (self->isDriver) return nullptr;
    return device::HandleOf(device::MoveFocus(self, nullptr));
  }
  Window* found = device->windows.Find(window);
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!self->isDriver && found->task != self) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return nullptr;
  }
  return device::HandleOf(device::MoveFocus(found->task, found));
}

HWND GetFocus() {
  DeviceState* device = Booted();
  Task* task = device != nullptr ? device::TaskAsked(device) : nullptr;
  return task != nullptr ? device::HandleOf(device::Live(task->focus)) : nullptr;
}
