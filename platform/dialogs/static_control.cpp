// STATIC: a text, left-aligned (SS_LEFT), centred (SS_CENTER) or right-aligned (SS_RIGHT) and
// broken into lines at words, or an icon (SS_ICON), which sizes the control to itself. A
// border is the window's own (WS_BORDER). Statics take no taps or keys.
#include <string>

#include "dialogs/control_painting.h"
#include "dialogs/controls.h"
#include "dialogs/device_classes.h"
#include "device/resource_handles.h"
#include "windowing/window_words.h"

namespace device {
namespace {

// The low five bits hold one number, not flags, so they are masked and compared whole: SS_ICON is
// 3, which tested bit by bit would also look like SS_CENTER (1) and SS_RIGHT (2).
constexpr DWORD kStaticTypeMask = 0x1F;

DWORD StyleOf(HWND control) { return static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)); }

StaticState StateOf(HWND control) {
  StaticState state{};
  ReadWindowWords(control, kStaticClass, state);
  return state;
}

void Paint(HWND control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(control, &client);
  // WM_ERASEBKGND draws nothing, so this fill is the control's whole background and has to come
  // before the icon or text.
  FillRect(dc, &client, StockBrush(LTGRAY_BRUSH));
  DWORD style = StyleOf(control);
  DWORD type = style & kStaticTypeMask;
  if (type == SS_ICON) {
    const LoadedIcon* image = LoadedIconOf(StateOf(control).icon);
    if (image != nullptr) {
      DrawIconEx(dc, 0, 0, StateOf(control).icon, image->width, image->height, 0, nullptr, DI_NORMAL);
    }
  } else {
    // Any type other than icon, right or centre is drawn as left-aligned text.
    UINT format = DT_WORDBREAK | (type == SS_RIGHT ? DT_RIGHT : type == SS_CENTER ? DT_CENTER : DT_LEFT);
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    std::u16string text = TextOf(control);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), -1, &client, format);
  }
  EndPaint(control, &paint);
}

// An icon static takes the size of its icon, its border around it.
void SizeToIcon(HWND control, HICON icon) {
  const LoadedIcon* image = LoadedIconOf(icon);
  RECT rect{};
  // With no loaded icon behind the handle, the control keeps its present size.
  if (image == nullptr || !GetWindowRect(control, &rect)) return;
  RECT client{};
  GetClientRect(control, &client);
  // The client rectangle starts at 0,0, so its right edge is its width. A window 40 wide with a
  // client 38 wide has a frame of 2, and a 32-pixel icon makes it 34 wide.
  int frameX = (rect.right - rect.left) - client.right;
  int frameY = (rect.bottom - rect.top) - client.bottom;
  POINT topLeft{rect.left, rect.top};
  HWND parent = GetParent(control);
  // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
  // client coordinates; unconverted, the control would jump by the parent's position.
  if (parent != nullptr) ScreenToClient(parent, &topLeft);
  MoveWindow(control, topLeft.x, topLeft.y, image->width + frameX, image->height + frameY, TRUE);
}

}  // namespace

LRESULT StaticWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETICON: {
      StaticState state = StateOf(control);
      HICON previous = state.icon;
      state.icon = reinterpret_cast<HICON>(wParam);
      // Stored before the resize and the invalidation, because Paint reads the icon back from
      // these words.
      WriteWindowWords(control, kStaticClass, state);
      if ((StyleOf(control) & kStaticTypeMask) == SS_ICON) SizeToIcon(control, state.icon);
      InvalidateRect(control, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(StateOf(control).icon);
    case WM_SETTEXT: {
      // The default procedure takes the new text first; the repaint then fetches it through
      // TextOf.
      LRESULT result = DefWindowProcW(control, message, wParam, lParam);
      InvalidateRect(control, nullptr, TRUE);
      return result;
    }
    case WM_PAINT:
      Paint(control);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcW(control, message, wParam, lParam);
  }
}

}  // namespace device
