// Window classes and windows: creation and destruction, window words, parents, styles, titles,
// placement and z-order, lookups, and focus and activation.
//
// Every window belongs to the task that created it; its procedure runs on that task. Window
// handles are never reused, so a destroyed window's handle stays invalid.
#pragma once

#include "platform/win32_types.h"

// Class styles (accepted; the device draws no class-specific frames).
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_NOCLOSE 0x0200

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;  // bytes of window words, reached with Get/SetWindowLongPtrW at 0, 8, ...
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // what WM_ERASEBKGND fills with; a stock brush
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;  // compared without regard to case
};
typedef WNDCLASSW* LPWNDCLASSW;

// Class names may also be given as the atom RegisterClassW answered.
#define MAKEINTATOM(atom) (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(atom))))

// The class atom, or 0 with ERROR_CLASS_ALREADY_EXISTS when the instance has a class of that
// name. Classes belong to the instance (the task) that registers them and go when it ends.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_CAPTION 0x00C00000L  // WS_BORDER | WS_DLGFRAME
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)

// Extended styles; the last two are the handheld's caption buttons.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_NODRAG 0x40000000L
#define WS_EX_CAPTIONOKBTN 0x80000000L

#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// The creation record: lParam of WM_CREATE.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;  // the last argument of CreateWindowExW
  HINSTANCE hInstance;
  HMENU hMenu;  // for a child window, its control id
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTW* LPCREATESTRUCTW;

// Sends WM_CREATE (a result of -1 destroys the window again and answers null). A child
// (WS_CHILD) needs a parent and is placed in its client coordinates, below its siblings;
// any other window is placed on the screen, above the other windows of its layer. A parent
// given to a window that is not a child is its owner, which GetParent answers.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// Destroys the window's children and owned windows first, each with WM_DESTROY, then the
// window. Only the window's own task may destroy it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// Window words: 0 and up are the class's extra bytes; the negative indices below.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
#define GWL_ID GWLP_ID
// 0 with ERROR_INVALID_INDEX for an index whose bytes lie outside the extra bytes.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG GetWindowLongW(HWND window, int index);
LONG SetWindowLongW(HWND window, int index, LONG value);

// A child's parent, or the owner of a window that is not a child; null for neither.
HWND GetParent(HWND window);
// The class name as registered, cut to capacity - 1 units; answers the units copied.
int GetClassNameW(HWND window, LPWSTR className, int capacity);
// The title (WM_GETTEXT for a window of the calling task), cut to capacity - 1 units.
int GetWindowTextW(HWND window, LPWSTR text, int capacity);
int GetWindowTextLengthW(HWND window);
// Sends WM_SETTEXT; DefWindowProcW keeps the text.
BOOL SetWindowTextW(HWND window, LPCWSTR text);

// Showing. Showing and hiding change no activation: that is SetForegroundWindow's and
// SetActiveWindow's, and a tap's.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8
// Answers whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Visible when it and all its parents have WS_VISIBLE.
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Placement and z-order.
#define HWND_TOP (static_cast<HWND>(nullptr))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<LONG_PTR>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)))
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// HWND_TOPMOST puts the window above every window that is not topmost (WS_EX_TOPMOST).
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The client area, from (0, 0): the window less its border (WS_BORDER, WS_DLGFRAME: 1 pixel)
// and caption (WS_CAPTION).
BOOL GetClientRect(HWND window, LPRECT rect);
// The window's rectangle on the screen.
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);

// A top-level window by class name and title (null matches any), both compared without regard
// to case; hidden windows count. Front to back.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
// The front-most visible window under a screen point, down to the deepest visible, enabled
// child; null over the bare screen.
HWND WindowFromPoint(POINT point);

// Activation and focus. The foreground window is device-wide and its task gets the keys; each
// task has its own active window and focus window. A change of activation sends WM_ACTIVATE,
// WA_INACTIVE to the window losing it and then WA_ACTIVE to the one gaining it, before the
// call returns (across tasks too); the focus moves with WM_KILLFOCUS and WM_SETFOCUS.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// Activates the window's top-level window in its task; a child given here also takes the
// focus. Answers the task's previously active window.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
// A window of the calling task (or null); activates its top-level window first. Answers the
// previous focus window.
HWND SetFocus(HWND window);
HWND GetFocus();
