// Messages: their numbers, the message loop, sending and posting, the default window
// procedure and keyboard accelerators.
#pragma once

#include "platform/win32_types.h"

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006  // LOWORD(wParam): WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE; lParam: the other window
#define WM_SETFOCUS 0x0007  // wParam: the window that lost the focus
#define WM_KILLFOCUS 0x0008  // wParam: the window that gains the focus, or null
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D  // wParam: capacity in units; answers the units copied
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_COPYDATA 0x004A  // wParam: the sending window; lParam: a COPYDATASTRUCT
#define WM_NOTIFY 0x004E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080  // wParam: ICON_SMALL or ICON_BIG; answers the previous icon
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111  // LOWORD(wParam): the command; HIWORD: 1 from an accelerator
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENUPOPUP 0x0117
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201  // lParam: client coordinates, MAKELPARAM(x, y)
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_MOUSELAST 0x0209
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_USER 0x0400
#define WM_APP 0x8000

#define ICON_SMALL 0
#define ICON_BIG 1

// Mouse key flags (wParam of the button messages).
#define MK_LBUTTON 0x0001
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

struct MSG {
  HWND hwnd;  // null for a message to the task itself
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;  // GetTickCount when it was posted
  POINT pt;    // the stylus position when it was posted
};
typedef MSG* LPMSG;

// The payload of WM_COPYDATA, valid while the message is being handled.
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;  // bytes at lpData
  PVOID lpData;
};
typedef COPYDATASTRUCT* PCOPYDATASTRUCT;

// Waits for the next message of the calling task and answers 0 for WM_QUIT, else nonzero.
// Messages sent from other tasks are handled inside the wait. Order: posted messages, the
// quit request, keys and taps, and, when nothing else is there, WM_PAINT for a window that
// needs painting. window (or -1 for the task's own messages) and the range filter as Win32.
BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Makes WM_CHAR (WM_SYSCHAR with Alt) from WM_KEYDOWN (WM_SYSKEYDOWN) through the US keyboard
// layout and posts it; Ctrl with a letter gives 1 to 26. Nonzero for every key message.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of msg->hwnd; 0 when the window is gone or belongs to another
// task.
LRESULT DispatchMessageW(const MSG* msg);
// Queues a message for the window's task (null: the calling task); FALSE with
// ERROR_INVALID_WINDOW_HANDLE for a window that does not exist.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure and answers its result: directly within the task, or on the
// window's task, the sender waiting and meanwhile handling messages sent to its own windows.
// 0 for a window that does not exist or is destroyed before it takes the message.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// How SendMessageTimeoutW waits. The handheld documents SMTO_NORMAL alone; the other two
// behave as Win32 describes them.
#define SMTO_NORMAL 0x0000  // the caller handles messages sent to its own windows meanwhile
#define SMTO_BLOCK 0x0001   // it handles none until the call returns
// It gives up at once when the receiving task seems hung: it has not looked for a message
// (GetMessageW) for 5 seconds and does not wait for one now (a task in a Sleep, or busy).
#define SMTO_ABORTIFHUNG 0x0002
// SendMessageW that waits at most timeout ms of device time for another task's answer; a
// window of the caller's own task is called directly and the time-out ignored. Nonzero with
// the answer in *result (when result is not null). 0 when the time ran out or the receiving
// task seems hung (ERROR_TIMEOUT), for a window that does not exist
// (ERROR_INVALID_WINDOW_HANDLE) and for other flags (ERROR_INVALID_PARAMETER). A message its
// task has not begun on when the time runs out is taken back; one it has begun is finished
// and its answer dropped.
LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, PDWORD_PTR result);
// Asks the calling task's loop to end: GetMessageW answers WM_QUIT with wParam exitCode once
// the posted messages are taken.
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window, WM_ERASEBKGND fills with the class brush, WM_PAINT validates,
// WM_ACTIVATE gives an activated window the focus, WM_SETTEXT / WM_GETTEXT keep the title,
// WM_SETICON keeps the icon; every other message answers 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam);

// Accelerators. An accelerator table handle points at the table in its resource form: 8-byte
// entries of flags (a WORD whose low byte is fVirt), key, command and padding, the last entry
// with 0x80 in its flags.
#define FVIRTKEY 0x01  // key is a virtual key; else a character code
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
#define FLASTENTRY 0x80
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;
// One entry of an accelerator table as a resource holds it.
struct ACCELTABLEENTRY {
  WORD fFlags;  // fVirt, with FLASTENTRY on the last entry
  WORD wAnsi;   // the key
  WORD wId;     // the command
  WORD padding;
};
// On a matching WM_KEYDOWN / WM_SYSKEYDOWN (FVIRTKEY entries, Shift, Ctrl and Alt as the
// entry's flags say) or WM_CHAR / WM_SYSCHAR (character entries), sends WM_COMMAND with
// MAKEWPARAM(command, 1) and lParam 0 to window and answers nonzero. The message itself is
// left to the caller, who may still dispatch it.
int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg);
