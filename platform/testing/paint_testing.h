// Helpers for the painting tests: window classes with a background brush, and questions about
// the pixels of a capture.
#pragma once

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "device_test_support.h"
#include "device/device.h"
#include "device/screen.h"
#include "device/surface.h"

// Rectangles compare and print field by field in the tests.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace paint_testing {

// Whether the window shows what a repaint of all of it shows: its pixels as they are, against
// its pixels once it is invalidated whole and the device has run. For windows that repaint
// only what changed.
inline bool ShowsWhatAWholeRepaintShows(device::Device& device, HWND window) {
  if (!device.RunUntilIdle()) return false;
  const device::Surface shown = device::CaptureWindow(window);
  InvalidateRect(window, nullptr, TRUE);
  if (!device.RunUntilIdle()) return false;
  const device::Surface repainted = device::CaptureWindow(window);
  if (shown.width() != repainted.width() || shown.height() != repainted.height()) return false;
  for (int y = 0; y < shown.height(); ++y) {
    if (!std::equal(shown.Row(y), shown.Row(y) + shown.width(), repainted.Row(y))) return false;
  }
  return true;
}

// A class whose windows run TestWindowProc (the handler comes as the creation parameter) and
// erase with brush.
inline ATOM RegisterBrushedClass(HINSTANCE instance, const WCHAR* name, HBRUSH brush) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = device_testing::TestWindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = brush;
  windowClass.lpszClassName = name;
  return RegisterClassW(&windowClass);
}

inline HWND CreateBrushedWindow(HINSTANCE instance, const WCHAR* className, const WCHAR* title,
                                DWORD style, RECT rect, HWND parent = nullptr,
                                device_testing::Handler* handler = nullptr, DWORD exStyle = 0) {
  return CreateWindowExW(exStyle, className, title, style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                         instance, handler);
}

// "" when every pixel of rect is color; else the first that is not.
inline std::string Mismatch(const device::Surface& surface, const RECT& rect, device::Pixel color) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (surface.At(x, y) != color) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d) is %06X, not %06X", x, y, surface.At(x, y),
                      color);
        return text;
      }
    }
  }
  return "";
}

// The bounds of the pixels of area that are not background; empty when there are none.
inline RECT InkBounds(const device::Surface& surface, const RECT& area, device::Pixel background) {
  RECT ink{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (surface.At(x, y) == background) continue;
      if (x < ink.left) ink.left = x;
      if (y < ink.top) ink.top = y;
      if (x + 1 > ink.right) ink.right = x + 1;
      if (y + 1 > ink.bottom) ink.bottom = y + 1;
    }
  }
  return device::IsEmpty(ink) ? RECT{} : ink;
}

}  // namespace paint_testing
