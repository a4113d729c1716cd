// Stylus taps: the pen goes down on the window under it (which keeps the pen until it is
// lifted), as WM_LBUTTONDOWN and WM_LBUTTONUP in client coordinates.
#include "core/device_state.h"
#include "input/keyboard.h"
#include "platform/win32_input.h"
#include "platform/win32_message.h"

namespace device {
namespace {

void QueuePen(Window* window, bool down, POINT screen) {
  DeviceState* device = Booted();
  POINT origin = WindowManager::ClientOrigin(window);
  LPARAM point = MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
  InputEvent event{down ? static_cast<UINT>(WM_LBUTTONDOWN) : static_cast<UINT>(WM_LBUTTONUP),
                   down ? static_cast<WPARAM>(MK_LBUTTON) : 0,
                   point,
                   window,
                   VK_LBUTTON,
                   !down,
                   down,
                   static_cast<DWORD>(device->clock.Now()),
                   screen};
  window->task->input.push_back(event);
  device->scheduler.MakeReady(window->task, kWakePosted);
}

}  // namespace

void Device::PenDown(int x, int y) {
  DeviceState* device = Booted();
  POINT screen{x, y};
  device->stylus = screen;
  UpdateKeyState(device->asyncKeys, VK_LBUTTON, false);
  Window* window = device->windows.FromPoint(screen);
  // A disabled window (the owner of a modal dialog) takes no taps.
  if (window == nullptr || !WindowManager::IsEnabled(WindowManager::TopLevel(window))) return;
  if (window->task->state == TaskState::kEnded) return;
  device->stylusCapture = window;
  QueuePen(window, true, screen);
}

void Device::PenUp(int x, int y) {
  DeviceState* device = Booted();
  POINT screen{x, y};
  device->stylus = screen;
  UpdateKeyState(device->asyncKeys, VK_LBUTTON, true);
  Window* window = device->stylusCapture;
  device->stylusCapture = nullptr;
  if (window == nullptr || !window->alive || window->task->state == TaskState::kEnded) return;
  QueuePen(window, false, screen);
}

void Device::Tap(int x, int y) {
  PenDown(x, y);
  PenUp(x, y);
}

}  // namespace device
