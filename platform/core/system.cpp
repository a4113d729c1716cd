// Screen metrics, the system version, the clock and the cursor.
#include <chrono>
#include <thread>

#include "dialogs/device_classes.h"
#include "core/device_state.h"
#include "platform/win32_shell.h"
#include "platform/win32_system.h"
#include "platform/win32_window.h"

int GetSystemMetrics(int index) {
  device::DeviceState* device = device::Booted();
  device::Settings settings = device != nullptr ? device->settings : device::Settings();
  switch (index) {
    case SM_CXSCREEN:
      return settings.screenWidth;
    case SM_CYSCREEN:
      return settings.screenHeight;
    case SM_CXVSCROLL:
      return settings.scrollBarWidth;
    case SM_CYCAPTION:
      return device::WindowManager::CaptionHeight(WS_CAPTION);
    case SM_CXBORDER:
    case SM_CYBORDER:
      return device::WindowManager::BorderWidth(WS_BORDER);
    default:
      return 0;
  }
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  device::DeviceState* device = device::Booted();
  device::Settings settings = device != nullptr ? device->settings : device::Settings();
  info->dwMajorVersion = settings.majorVersion;
  info->dwMinorVersion = settings.minorVersion;
  info->dwBuildNumber = 0;
  info->dwPlatformId = VER_PLATFORM_WIN32_CE;
  info->szCSDVersion[0] = 0;
  return TRUE;
}

DWORD GetTickCount() {
  device::DeviceState* device = device::Booted();
  if (device != nullptr) return static_cast<DWORD>(device->clock.Now());
  auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void Sleep(DWORD ms) {
  device::DeviceState* device = device::Booted();
  if (device == nullptr) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  device->scheduler.SleepFor(ms);
}

HCURSOR SetCursor(HCURSOR cursor) {
  device::DeviceState* device = device::Booted();
  if (device == nullptr) return nullptr;
  HCURSOR previous = device->cursor;
  device->cursor = cursor;
  return previous;
}

// Makes the device's controls and dialog classes known on the booted device.
void InitCommonControls() { device::RegisterDeviceClasses(); }
