// What the device shows, for tests, the script runner and the viewer: the screen composited
// from the windows' surfaces, one window alone, and PNG screenshots of either.
//
//   phone.RunUntilIdle();
//   std::string error;
//   if (!device::SaveScreenshot("/tmp/screen.png", error)) fprintf(stderr, "%s\n", error.c_str());
//   device::Surface box = device::CaptureWindow(boxWindow);   // its pixels, border included
//
// The screen shows the visible top-level windows in z-order over the desktop colour, each with
// its frame (border, caption, caption buttons) and its children's frames. Call these from the
// driver while the device is idle.
#pragma once

#include <string>

#include "device/surface.h"
#include "platform/win32_types.h"

namespace device {

// The screen where no window lies.
inline constexpr Pixel kDesktop = 0x008080;

// The whole screen, SM_CXSCREEN x SM_CYSCREEN; an empty surface when no device is booted.
Surface CaptureScreen();
// The window as it is drawn, frame included, whether or not it shows now: a top-level
// window's surface, or a child's rectangle cut from its top-level window's surface (only the
// part inside its parents). An empty surface for a handle that is no window.
Surface CaptureWindow(HWND window);

// PNG files of the same; false with a message in error (an unknown window, a file that cannot
// be written).
bool SaveScreenshot(const std::string& path, std::string& error);
bool SaveWindowScreenshot(HWND window, const std::string& path, std::string& error);

}  // namespace device
