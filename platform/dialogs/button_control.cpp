// BUTTON: push buttons and auto check boxes. A tap (pen down and up on it) or Space clicks it;
// a click toggles an auto check box and sends BN_CLICKED to the parent.
#include <string>

#include "dialogs/control_painting.h"
#include "dialogs/controls.h"
#include "dialogs/device_classes.h"
#include "dialogs/dialog_manager.h"
#include "windowing/window_words.h"

namespace device {
namespace {

constexpr int kCheckBoxSize = 11;
constexpr int kCheckGap = 3;  // between the box and its text

DWORD StyleOf(HWND button) { return static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)); }
DWORD TypeOf(HWND button) { return StyleOf(button) & BS_TYPEMASK; }
bool IsCheckBox(HWND button) {
  DWORD type = TypeOf(button);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

ButtonState StateOf(HWND button) {
  ButtonState state{};
  ReadWindowWords(button, kButtonClass, state);
  return state;
}

// Stores the state, and repaints the button when it changed.
void Store(HWND button, const ButtonState& state) {
  const ButtonState before = StateOf(button);
  WriteWindowWords(button, kButtonClass, state);
  if (before.checked != state.checked || before.pressed != state.pressed) {
    InvalidateRect(button, nullptr, TRUE);
  }
}

void Click(HWND button) {
  if (TypeOf(button) == BS_AUTOCHECKBOX) {
    ButtonState state = StateOf(button);
    state.checked = state.checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    Store(button, state);
  }
  HWND parent = GetParent(button);
  if (parent == nullptr) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

UINT TextFormat(DWORD style, UINT fallback) {
  switch (style & BS_CENTER) {
    case BS_LEFT:
      return DT_LEFT;
    case BS_RIGHT:
      return DT_RIGHT;
    case BS_CENTER:
      return DT_CENTER;
    default:
      return fallback;
  }
}

void Paint(HWND button) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(button, &paint);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(button, &client);
  DWORD style = StyleOf(button);
  ButtonState state = StateOf(button);
  bool focused = GetFocus() == button;
  std::u16string text = TextOf(button);
  FillRect(dc, &client, StockBrush(LTGRAY_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(button) ? RGB(0, 0, 0) : kShadowColor);
  const UINT lineFormat = DT_SINGLELINE | DT_VCENTER;
  if (IsCheckBox(button)) {
    // The box at the left, or at the right with BS_LEFTTEXT; the text beside it.
    bool boxRight = (style & BS_LEFTTEXT) != 0;
    int top = (client.bottom - kCheckBoxSize) / 2;
    int left = boxRight ? client.right - kCheckBoxSize : 0;
    RECT box{left, top, left + kCheckBoxSize, top + kCheckBoxSize};
    FillRect(dc, &box, StockBrush(state.pressed ? LTGRAY_BRUSH : WHITE_BRUSH));
    DrawFrame(dc, box, StockBrush(BLACK_BRUSH));
    if (state.checked == BST_CHECKED) {
      RECT mark = Inset(box, 3);
      FillRect(dc, &mark, StockBrush(BLACK_BRUSH));
    }
    RECT textRect = client;
    if (boxRight) {
      textRect.right = box.left - kCheckGap;
    } else {
      textRect.left = box.right + kCheckGap;
    }
    DrawTextW(dc, text.c_str(), -1, &textRect, lineFormat | TextFormat(style, DT_LEFT));
    if (focused) DrawFrame(dc, textRect, StockBrush(GRAY_BRUSH));
  } else {
    FillRect(dc, &client, StockBrush(state.pressed ? GRAY_BRUSH : LTGRAY_BRUSH));
    DrawFrame(dc, client, StockBrush(BLACK_BRUSH));
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) DrawFrame(dc, Inset(client, 1), StockBrush(BLACK_BRUSH));
    RECT textRect = Inset(client, 2);
    DrawTextW(dc, text.c_str(), -1, &textRect, lineFormat | TextFormat(style, DT_CENTER));
    if (focused) DrawFrame(dc, Inset(client, 2), StockBrush(GRAY_BRUSH));
  }
  EndPaint(button, &paint);
}

bool IsInside(HWND button, LPARAM point) {
  RECT client{};
  GetClientRect(button, &client);
  int x = GET_X_LPARAM(point);
  int y = GET_Y_LPARAM(point);
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

}  // namespace

LRESULT ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      DWORD type = TypeOf(button);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN: {
      SetFocus(button);
      ButtonState state = StateOf(button);
      state.pressed = 1;
      Store(button, state);
      return 0;
    }
    case WM_LBUTTONUP: {
      ButtonState state = StateOf(button);
      if (!state.pressed) return 0;
      state.pressed = 0;
      Store(button, state);
      if (IsInside(button, lParam)) Click(button);
      return 0;
    }
    case WM_KEYDOWN:
      // Space presses the button; a held key's repeats change nothing.
      if (wParam == VK_SPACE && (lParam & (1L << 30)) == 0) {
        ButtonState state = StateOf(button);
        state.pressed = 1;
        Store(button, state);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE) {
        ButtonState state = StateOf(button);
        if (!state.pressed) return 0;
        state.pressed = 0;
        Store(button, state);
        Click(button);
      }
      return 0;
    case WM_SETFOCUS:
      RememberDialogFocus(button);
      InvalidateRect(button, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS: {
      ButtonState state = StateOf(button);
      state.pressed = 0;
      Store(button, state);
      return 0;
    }
    case BM_GETCHECK:
      return IsCheckBox(button) ? StateOf(button).checked : BST_UNCHECKED;
    case BM_SETCHECK:
      if (IsCheckBox(button)) {
        ButtonState state = StateOf(button);
        state.checked = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
        Store(button, state);
      }
      return 0;
    case BM_CLICK:
      Click(button);
      return 0;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, TRUE);
      return result;
    }
    case WM_PAINT:
      Paint(button);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the painting fills it all
    default:
      return DefWindowProcW(button, message, wParam, lParam);
  }
}

}  // namespace device
