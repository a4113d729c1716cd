// Small drawing helpers the device's controls share.
#pragma once

#include "platform/win32.h"

namespace device {

inline HBRUSH StockBrush(int brush) { return reinterpret_cast<HBRUSH>(GetStockObject(brush)); }

// A one-pixel frame just inside rect.
inline void DrawFrame(HDC dc, const RECT& rect, HBRUSH brush) {
  RECT edges[] = {{rect.left, rect.top, rect.right, rect.top + 1},
                  {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                  {rect.left, rect.top, rect.left + 1, rect.bottom},
                  {rect.right - 1, rect.top, rect.right, rect.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, brush);
}

inline RECT Inset(const RECT& rect, int by) {
  return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// The window's title, as the control shows it.
inline std::u16string TextOf(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
  int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace device
